#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

// A write-only device over an open file descriptor that keeps the system's
// reason when a write fails. Qt's own file devices lose it after a short
// write (a disk that fills part way through a block reads "Unknown error"),
// so the saves write through this and say what the system said.
class DescriptorWriter : public QIODevice
{
public:
    // As write(2): the bytes written, or -1 with errno set.
    using SystemWrite = std::function<qint64(int file, const char *data, qint64 bytes)>;

    // `write` empty: the system's own write(2).
    DescriptorWriter(int file, SystemWrite write);
    ~DescriptorWriter() override;

    // Writes what is still held back and syncs the file to its disk. False
    // when either fails; reason() then says why.
    bool finish();

    bool failed() const { return !m_reason.isEmpty(); }
    // The system's reason for the first write that failed; empty while none has.
    QString reason() const { return m_reason; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool writeOut(const char *data, qint64 size);

    int m_file;
    SystemWrite m_write;
    // Small writes (a picture encoder writes a few bytes at a time) are
    // gathered before they go to the system.
    QByteArray m_pending;
    QString m_reason;
};

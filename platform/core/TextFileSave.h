#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// How the programs write their text files: the writer builds its text in a
// block that goes to the device whenever it reaches BlockSize (so a large log
// never sits in memory as a whole), and the file on disk is replaced only
// once the whole text is written.
class TextFileSave
{
public:
    static constexpr qsizetype BlockSize = 1 << 20;

    // Writes the whole block to the device and empties it. False when the
    // device took less than all of it.
    static bool flush(QIODevice &device, QByteArray &block);

    // flush() once the block has reached BlockSize; true (nothing written)
    // before that.
    static bool flushIfFull(QIODevice &device, QByteArray &block);

    // What `fill` writes, collected in memory.
    static QByteArray collect(const std::function<bool(QIODevice &)> &fill);

    // Writes a file through QSaveFile: the file is replaced only when `fill`
    // returns true and the commit succeeds, so a failed or abandoned write
    // (also one that throws) keeps any earlier file. False on failure, with
    // the system's reason in *error ("No space left on device" for a disk
    // that fills as the file is written); *error is empty when `fill` gave
    // up on its own with every write taken.
    static bool saveAtomically(const QString &path, const std::function<bool(QIODevice &)> &fill, QString *error);

    // The system call that writes the bytes of every save, as write(2): the
    // bytes written, or -1 with errno set. Tests stand in a disk that fills
    // or turns read-only; an empty function puts the system's back.
    using SystemWrite = std::function<qint64(int file, const char *data, qint64 bytes)>;
    static void setSystemWrite(SystemWrite write);
};

/*
 * Writes text files in blocks of up to BlockSize bytes and replaces a file on disk only once its
 * whole text is written. saveAtomically opens a QSaveFile, hands its descriptor to a
 * DescriptorWriter that writes through the shared system-write function, then either commits or
 * cancels. collect runs the same kind of fill function into memory instead. setSystemWrite
 * replaces that function for every later save.
 */
#include "platform/core/TextFileSave.h"

#include "platform/core/DescriptorWriter.h"

#include <QBuffer>
#include <QSaveFile>

namespace {
DescriptorWriter::SystemWrite &systemWrite()
{
    // A function-local static: one write function, made on first use and shared by all saves.
    static DescriptorWriter::SystemWrite write;
    return write;
}
} // namespace

bool TextFileSave::flush(QIODevice &device, QByteArray &block)
{
    if (device.write(block) != block.size())
        return false;
    block.clear();
    return true;
}

bool TextFileSave::flushIfFull(QIODevice &device, QByteArray &block)
{
    // Short-circuits, so a block below BlockSize (1,048,576 bytes) is left alone and counts as
    // success.
    return block.size() < BlockSize || flush(device, block);
}

QByteArray TextFileSave::collect(const std::function<bool(QIODevice &)> &fill)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // Whatever fill wrote is returned, whether fill returned true or false.
    fill(buffer);
    return out;
}

void TextFileSave::setSystemWrite(SystemWrite write) { systemWrite() = std::move(write); }

bool TextFileSave::saveAtomically(const QString &path, const std::function<bool(QIODevice &)> &fill, QString *error)
{
    auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    // The bytes go straight to the file's descriptor, so that a write the
    // disk refuses part way keeps the system's reason.
    DescriptorWriter writer(file.handle(), systemWrite());
    // finish() runs only after fill succeeded. The reason comes from the writer, and
    // cancelWriting() drops the temporary file, so an earlier file stays.
    if (!fill(writer) || !writer.finish()) {
        file.cancelWriting();
        return failed(writer.reason());
    }
    if (!file.commit())
        return failed(file.errorString());
    return true;
}

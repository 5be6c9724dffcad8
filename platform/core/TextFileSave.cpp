#include "platform/core/TextFileSave.h"

#include <QBuffer>
#include <QSaveFile>

bool TextFileSave::flush(QIODevice &device, QByteArray &block)
{
    if (device.write(block) != block.size())
        return false;
    block.clear();
    return true;
}

bool TextFileSave::flushIfFull(QIODevice &device, QByteArray &block)
{
    return block.size() < BlockSize || flush(device, block);
}

QByteArray TextFileSave::collect(const std::function<bool(QIODevice &)> &fill)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    fill(buffer);
    return out;
}

bool TextFileSave::saveAtomically(const QString &path, const std::function<bool(QIODevice &)> &fill, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!fill(file)) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

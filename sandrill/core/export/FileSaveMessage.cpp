/*
 * Builds the failed-save message from a fixed start followed by the caller's reason.
 */
#include "sandrill/core/export/FileSaveMessage.h"

namespace sandrill {

QString FileSaveMessage::start() { return QStringLiteral("The file could not be saved: "); }

QString FileSaveMessage::text(const QString &reason) { return start() + reason; }

} // namespace sandrill

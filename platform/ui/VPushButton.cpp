/*
 * Forwards each click to Action, as press() does; autoDefault is off so focus never makes it a
 * dialog's default.
 */
#include "platform/ui/VPushButton.h"

VPushButton::VPushButton(QWidget *parent) : VPushButton(QString(), parent) {}

VPushButton::VPushButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { emit Action(); });
}

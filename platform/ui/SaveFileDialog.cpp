#include "platform/ui/SaveFileDialog.h"

#include "platform/ui/Interaction.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

SaveFileDialog::SaveFileDialog(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                               AcceptMode mode)
    : QFileDialog(parent, caption, folder, filter)
{
    // A desktop's own dialog (GTK's on GNOME) takes a bare name as typed and
    // checks it before the suffix is added, so it could replace a file of the
    // completed name unasked, and it has no room for a prompt.
    setOption(DontUseNativeDialog);
    setAcceptMode(mode);
    setFileMode(AnyFile);
    // Qt adds the default suffix to a name without a dot before it looks for
    // an existing file of that name.
    setDefaultSuffix(Interaction::filterSuffix(selectedNameFilter()));
    connect(this, &QFileDialog::filterSelected, this,
            [this](const QString &chosen) { setDefaultSuffix(Interaction::filterSuffix(chosen)); });
}

QString SaveFileDialog::chosenFile() const
{
    // The name the dialog checked, suffix included: a suffix added after it
    // closed could name a file nobody was asked about.
    return selectedFiles().value(0);
}

void SaveFileDialog::accept()
{
    // A name ending in a dot holds a dot, so Qt adds no suffix to it: the name
    // is completed here, before Qt checks it. Other names are Qt's (a folder's
    // name opens the folder).
    if (auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
        const QString typed = edit->text();
        const QString named = Interaction::withFilterSuffix(typed, selectedNameFilter());
        if (typed.endsWith(QLatin1Char('.')) && named != typed
            && !QFileInfo(directory().absoluteFilePath(typed)).isDir())
            edit->setText(named);
    }
    QFileDialog::accept();
}

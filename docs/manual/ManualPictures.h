#pragma once

// What the two picture programs share: each drives its program's real windows
// offscreen on the examples and saves the pictures its manual shows.
//
//     <program>_pictures <examples folder> <pictures folder>

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

class QWidget;
class ScriptedInteraction;

namespace manual {

// A step that did not come out as its picture needs.
struct Failed : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

struct Session
{
    QDir examples;
    QDir pictures;
    // The program's working folder: a copy of the example tools database lies
    // here, so nothing the program writes reaches the examples.
    QTemporaryDir work;
    ScriptedInteraction *ui = nullptr;

    QString example(const QString &name) const;
    // Copies the example tools database into the working folder under the
    // name the program looks for, and makes that folder the current one.
    void workOnExampleDatabase(const QString &fileName);
    // Lets the windows lay out and paint.
    static void settle();
    // Saves the picture of the widget as <name>.png (QWidget::grab).
    void save(QWidget *widget, const QString &name) const;
    // Fails when the program has said any of these texts, or anything at all
    // when none are given; the record is emptied.
    void expectMessages(const QStringList &allowed = {}) const;
};

// Runs the steps in a program set up as the programs start (offscreen screen of
// 1920 x 1200, the C locale); returns the process's exit code.
int run(int argc, char **argv, const QString &version, const std::function<void(Session &)> &steps);

} // namespace manual

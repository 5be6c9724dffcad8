/*
 * Checks that the main toolbar lays out its six commands with separators, sends a command's name
 * when it is pressed in code or clicked, that the shared pictures load, and that the menu bar
 * builds hidden File and Edit menus. Each test builds its own widget, so the three tests share no
 * state.
 */
#include "platform/core/FailureGuard.h"
#include "sandrill/ui/app/AppPictures.h"
#include "sandrill/ui/app/MainMenuBar.h"
#include "sandrill/ui/app/MainWindowToolbar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QToolButton>

using namespace sandrill;

TEST(MainWindowToolbar, SixCommandsBetweenPairsOfSeparatorsRaisingTheirName)
{
    MainWindowToolbar bar;
    EXPECT_EQ(bar.itemNames(),
              (QStringList{"ExitProg", "ToolItem4", "ToolItem6", "LoadModel", "ToolItem5", "ToolItem3",
                           "LAS_Analysis", "ToolItem9", "ToolItem1", "LogAnalysisRFT", "ToolItem8", "ToolItem10",
                           "SaveModel", "ToolItem7", "ToolItem11", "InfoButton"}));
    const QList<QAction *> items = bar.actions();
    QStringList captions;
    for (int i = 0; i < items.size(); ++i) {
        // Sixteen items with commands at indices 0, 3, 6, 9, 12 and 15 give six commands and ten
        // separators, two between each neighbouring pair.
        EXPECT_EQ(items[i]->isSeparator(), i % 3 != 0) << i;
        EXPECT_TRUE(items[i]->isEnabled());
        if (items[i]->isSeparator()) {
            EXPECT_EQ(items[i]->text(), "Untitled");
        } else {
            captions << items[i]->text();
            EXPECT_FALSE(items[i]->icon().isNull());
        }
    }
    EXPECT_EQ(captions, (QStringList{"Exit Program", "Load VX Tools Model", "Load Log Data", "Pressure Gradient",
                                     "Save Model to VX Tools dB", "Info"}));

    QStringList pressed;
    QObject::connect(&bar, &MainWindowToolbar::Action, [&](const QString &name) { pressed << name; });
    bar.press("LAS_Analysis");
    bar.press("ToolItem4"); // a separator raises nothing
    // Showing the bar lets the last command be sent by clicking its tool button, not through
    // press().
    bar.show();
    auto *button = qobject_cast<QToolButton *>(bar.widgetForAction(bar.item("InfoButton")));
    ASSERT_NE(button, nullptr);
    button->click();
    // The separator press adds nothing, so only the two commands appear, in press order.
    EXPECT_EQ(pressed, (QStringList{"LAS_Analysis", "InfoButton"}));
}

TEST(AppPictures, SixPicturesLoadFromTheResourcesAndStay)
{
    for (const QPixmap &p : {AppPictures::X_icon(), AppPictures::open_file(), AppPictures::save_file(),
                             AppPictures::info(), AppPictures::RFT(), AppPictures::table()})
        EXPECT_FALSE(p.isNull());
    // Equal cache keys on two calls show that the same pixmap is handed back each time and not
    // loaded again.
    EXPECT_EQ(AppPictures::RFT().cacheKey(), AppPictures::RFT().cacheKey());
}

TEST(MainMenuBar, FileAndEditMenusWithHiddenTitles)
{
    MainMenuBar bar;
    // Both menus are built but their titles are hidden from the bar.
    EXPECT_FALSE(bar.FileMenu->menuAction()->isVisible());
    EXPECT_FALSE(bar.EditMenu->menuAction()->isVisible());
    EXPECT_EQ(bar.FileMenu->title(), "&File");
    EXPECT_EQ(bar.FileQuit->text(), "E&xit");
    QStringList edit;
    for (QAction *a : bar.EditMenu->actions())
        edit << (a->isSeparator() ? "-" : a->text() + " " + a->shortcut().toString());
    EXPECT_EQ(edit, (QStringList{"&Undo Ctrl+Z", "-", "Cu&t Ctrl+X", "&Copy Ctrl+C", "&Paste Ctrl+V", "&Delete ",
                                 "-", "Select &All Ctrl+A"}));
}

#include <QApplication>
#include <QTemporaryFile>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty())
        platform = "offscreen";
    // The offscreen screen is as large as the desktops the windows were laid
    // out for (1920 x 1200), so a designed place is kept as on such a desktop;
    // tests of smaller screens set the available area themselves.
    QTemporaryFile screens;
    if (platform == "offscreen" && screens.open()) {
        screens.write(R"({"screens": [{"name": "Offscreen", "x": 0, "y": 0, "width": 1920, "height": 1200,
                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.flush();
        platform += ":configfile=" + QFile::encodeName(screens.fileName());
    }
    qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

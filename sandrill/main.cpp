#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Sandrill"));
    window.resize(1165, 780);
    window.show();
    return app.exec();
}

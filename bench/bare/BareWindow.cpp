// The baselines of bench/startup_cost.sh: a Qt Widgets program that shows one empty window and
// waits; with --text the window also has a menu bar and a line of text, the least a real window
// draws (fonts, the style's menu pictures).

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const bool text = application.arguments().contains(QStringLiteral("--text"));
    QMainWindow window;
    window.setWindowTitle(text ? QStringLiteral("Bare window with text") : QStringLiteral("Bare window"));
    if (text) {
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
        window.setCentralWidget(new QLabel(QStringLiteral("Nothing is playing.")));
    }
    window.resize(400, 300);
    window.show();
    return application.exec();
}

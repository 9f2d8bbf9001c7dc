/*
 * Shows the click window and runs the event loop, then exits with 0.
 */
#include "clickwindow.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    buildClickWindow(window);
    window.show();
    app.exec();
    return 0;
}

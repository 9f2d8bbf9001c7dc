#ifndef CLICKWINDOW_H
#define CLICKWINDOW_H

class QMainWindow;

// Turns an empty main window into the click demo: one "Click Me!" button
// whose every click shows the "Message" box.
void buildClickWindow(QMainWindow &window);

#endif // CLICKWINDOW_H

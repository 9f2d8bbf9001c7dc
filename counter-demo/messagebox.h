#ifndef MESSAGEBOX_H
#define MESSAGEBOX_H

class QDialog;
class QWidget;

// Builds a new "Custom Message" dialog owned by parent, not yet shown.
// The caller runs it; it stays a hidden child of parent once closed.
QDialog *messageBox(QWidget *parent);

#endif // MESSAGEBOX_H

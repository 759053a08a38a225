#pragma once
// Stand-ins for the main window and the About window until those windows are
// built: enough for the program to start, show its menus and close.
#include <QDialog>
#include <QMainWindow>

class PlaceholderMainWindow : public QMainWindow {
public:
    // The open one, or a new one when none is open.
    static PlaceholderMainWindow* Get();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    PlaceholderMainWindow();
};

class PlaceholderAboutWindow : public QDialog {
public:
    static PlaceholderAboutWindow* Get();

private:
    PlaceholderAboutWindow();
};

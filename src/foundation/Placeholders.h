#pragma once
// Stand-ins for the main window and the About window until those windows are
// built: enough for the program to start, show its menus and close.
#include "foundation/DB.h"
#include "foundation/INI.h"

#include <QDialog>
#include <QMainWindow>
#include <memory>

class PlaceholderMainWindow : public QMainWindow {
public:
    // The open one, or a new one when none is open.
    static PlaceholderMainWindow* Get();

    // The settings holder and the connection of the run, once the first
    // activation made them.
    INI* iniFile() const { return ini_.get(); }
    ::DB* db() const { return db_.get(); }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    PlaceholderMainWindow();
    // The start-up steps the main window owns up to the login: settings file,
    // database location, window geometry, schema upgrade and version stamp.
    void FirstActivation();

    bool activated_ = false;
    bool activating_ = false;
    bool closeAsked_ = false;
    std::unique_ptr<INI> ini_;
    std::unique_ptr<::DB> db_;
};

class PlaceholderAboutWindow : public QDialog {
public:
    static PlaceholderAboutWindow* Get();

private:
    PlaceholderAboutWindow();
};

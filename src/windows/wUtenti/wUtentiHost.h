#pragma once
// What the users window needs of the main window: the window to centre over,
// the one database connection and the users store on it.
class QWidget;
class UTENTI;
namespace orv {
class Database;
}

class wUtentiHost {
public:
    virtual ~wUtentiHost() = default;
    virtual QWidget* HostWindow() = 0;
    virtual orv::Database* DB() = 0;
    virtual UTENTI* oUtenti() = 0;
};

#pragma once
// What the register window needs of its opener: the window to centre over and
// the program's one connection (the purge and the picture buttons work on it;
// the record navigator opens its own on the same file).
class QWidget;
namespace orv {
class Database;
}

class wCliForHost {
public:
    virtual ~wCliForHost() = default;
    virtual QWidget* HostWindow() = 0;
    virtual orv::Database* DB() = 0;
};

#pragma once
// The register window's opener in tests: a stand-in main window and the
// test's connection.
#include <QWidget>

#include "windows/wCliFor/wCliForHost.h"

class RegisterHost : public wCliForHost {
public:
    QWidget* HostWindow() override { return &main; }
    orv::Database* DB() override { return db; }
    QWidget main;
    orv::Database* db = nullptr;
};

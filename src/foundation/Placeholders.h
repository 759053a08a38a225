#pragma once
// Stand-in for the About window until the shell's own is installed.
#include "foundation/SingleWindow.h"

#include <QDialog>

class PlaceholderAboutWindow : public QDialog {
public:
    static PlaceholderAboutWindow* Get();

private:
    PlaceholderAboutWindow();
    static inline SingleWindow<PlaceholderAboutWindow> instance_;
};

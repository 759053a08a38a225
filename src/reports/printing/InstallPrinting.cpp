/*
 * Fills the main window's two print hooks with functions that open the print window and the list
 * preview. Both share one host object, kept alive by the shared pointer each hook captures, which
 * looks the main window up on every call instead of storing it. The fonts are held by reference,
 * so they must outlive the hooks.
 */
#include "reports/printing/InstallPrinting.h"

#include "foundation/mFunz.h"
#include "reports/printing/wAnteprimaStp.h"
#include "reports/printing/wStampa.h"
#include "windows/wMain/wMain.h"

#include <memory>

namespace {

// The printing windows' view of the main window that is open at the time.
class MainPrintHost : public PrintHost {
public:
    explicit MainPrintHost(const orv::ReportFonts& fonts) : fonts_(fonts) {}
    QWidget* HostWindow() override { return wMain::Existing(); }
    orv::Database* DB() override {
        wMain* w = wMain::Existing();
        return w ? w->Shell().DB() : nullptr;
    }
    CalendarView* CalView() override {
        wMain* w = wMain::Existing();
        return w ? w->CalView : nullptr;
    }
    const orv::ReportFonts& ReportFonts() override { return fonts_; }

private:
    const orv::ReportFonts& fonts_;
};

}  // namespace

void InstallPrinting(const orv::ReportFonts& fonts) {
    auto host = std::make_shared<MainPrintHost>(fonts);
    wMain::Hooks& s = wMain::Services;
    s.ShowPrint = [host] {
        wMain* w = wMain::Existing();
        // With no main window open there is nothing to centre on, so the call does nothing.
        if (!w) return;
        wStampa& print = wStampa::Instance(*host);
        mFunz::CenterParent(&print, w);
        print.show();
        print.raise();
    };
    s.ShowListaCliFor = [host](int64_t kind, bool withImages) {
        if (wMain::Existing()) wAnteprimaStp::Instance(*host).ShowListaCliFor(kind, withImages);
    };
}

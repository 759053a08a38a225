#pragma once
// The preview window of the printed lists: one page viewer filling a modal
// window. Each list routine reads its rows, hands a new report and the rows
// to the viewer and shows the window modally, over its opener and wholly on
// its screen (cut to a lower screen's height); closing it by the viewer's
// Close, Escape or the close box ends it.
#include "foundation/SingleWindow.h"
#include "reports/printing/PrintFlow.h"
#include "reports/printing/PrintHost.h"
#include "reports/printing/PrintTexts.h"

#include <QDialog>
#include <cstdint>
#include <functional>

class QPushButton;
class ReportPreviewContainer;

class wAnteprimaStp : public QDialog, public wAnteprimaStpTexts {
    Q_OBJECT
public:
    static constexpr int kWidth = 650, kHeight = 650, kMinHeight = 500;

    // The open preview window, built when none is open.
    static wAnteprimaStp& Instance(PrintHost& host);
    wAnteprimaStp(PrintHost& host, QWidget* parent);
    ~wAnteprimaStp() override;

    // The printed user's events of the range; returns once the preview is
    // closed, or after the message of a failed read.
    void ShowListaEventi(const PrintRange& range);
    // The customers (tipo 0 or 2) or suppliers (1 or 3) the printed user may
    // see, headed by his data, with photos and notes or without; returns once
    // the preview is closed, or after the message of a failed read.
    void ShowListaCliFor(int64_t tipo, bool withImage);

    orv::Database* DB = nullptr;
    ReportPreviewContainer* rptPrvCntLisEve = nullptr;
    QPushButton* cmdAnnulla = nullptr;

    // Runs the modal display; tests replace it with a script.
    std::function<void(wAnteprimaStp&)> ModalRunner;
    bool IsClosed() const { return closed_; }

protected:
    void reject() override { close(); }  // Escape
    void closeEvent(QCloseEvent* e) override;

private:
    void showModal();

    PrintHost& host_;
    bool closed_ = false;
    static inline SingleWindow<wAnteprimaStp> instance_;
};

#pragma once
// The print window of the event list: a start and an end date and time,
// offered as the period the main window's calendar shows, printed at once
// through the page set-up and printer dialogs or handed to the preview. Not
// modal; one at a time, gone once closed.
#include "foundation/SingleWindow.h"
#include "reports/printing/PRINTSETTINGS.h"
#include "reports/printing/PrintFlow.h"
#include "reports/printing/PrintHost.h"
#include "reports/printing/PrintTexts.h"

#include <QDialog>
#include <memory>
#include <optional>

class Gruppo;
class QComboBox;
class QLabel;
class QPushButton;
class TimeFieldPair;
class ZarnEditDate;

class wStampa : public QDialog, public wStampaTexts {
public:
    static constexpr int kWidth = 440, kHeight = 182;

    // The open print window, built when none is open.
    static wStampa& Instance(PrintHost& host);
    // The open one, or null.
    static wStampa* Existing() { return instance_.Open(); }
    wStampa(PrintHost& host, QWidget* parent);
    ~wStampa() override;

    orv::Database* DB = nullptr;
    PRINTSETTINGS cPrintSett;

    void InitColori();
    // Both dates hold more than blanks.
    bool CampiObbligatoriCompilati() const;
    // The chosen range, each date as its field shows it; none when a date or
    // a time cannot be read.
    std::optional<PrintRange> Range() const;

    void btnStampa_Action();
    void btnAnteprima_Action();
    void btnAnnulla_Action();

    Gruppo* GrpStampa = nullptr;
    QLabel* lblDataOraIni = nullptr;
    QComboBox* cboOraIni = nullptr;
    QComboBox* cboOraFin = nullptr;
    QLabel* lblDataOraFin = nullptr;
    ZarnEditDate* txtDataIni = nullptr;
    ZarnEditDate* txtDataFin = nullptr;
    QPushButton* btnStampa = nullptr;
    QPushButton* btnAnnulla = nullptr;
    QPushButton* btnAnteprima = nullptr;
    std::unique_ptr<TimeFieldPair> times;

    bool IsClosed() const { return closed_; }

protected:
    void reject() override { btnAnnulla_Action(); }  // Escape
    void closeEvent(QCloseEvent* e) override;

private:
    void buildForm();
    void Event_Open();
    // The range, the dates confirmed as Return would; or the required-fields
    // message with the focus on the start date (on the date named, when its
    // text stands for no day), or the invalid-time message with the focus on
    // that time.
    std::optional<PrintRange> checkedRange();

    PrintHost& host_;
    bool closed_ = false;
    static inline SingleWindow<wStampa> instance_;
};

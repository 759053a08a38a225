/*
 * Asks for a start and an end date and time, then prints the events of that range or hands the
 * range to the preview. Construction builds the controls, readies the time lists and date fields
 * and only then writes the calendar's period into them. Print and Preview both go through
 * checkedRange, which yields a range or leaves the window open with the focus on the field at
 * fault. Once their work has returned, both close the window, and closing also deletes it.
 */
#include "reports/printing/wStampa.h"

#include "calendar/control/CalendarView.h"
#include "controls/Gruppo.h"
#include "foundation/App.h"
#include "foundation/ZarnMojave.h"
#include "foundation/mFunz.h"
#include "platform/EdgeLock.h"
#include "reports/printing/ReportKinds.h"
#include "reports/printing/wAnteprimaStp.h"
#include "windows/Form.h"
#include "zarnfields/TypedDates.h"
#include "windows/wEventi/EventTimes.h"
#include "windows/wEventi/TimeFieldPair.h"
#include "zarnfields/ZarnEditDate.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

wStampa& wStampa::Instance(PrintHost& host) {
    return instance_.Get([&host] { return new wStampa(host, host.HostWindow()); });
}

wStampa::wStampa(PrintHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    // Qt deletes the window after an accepted close, and closeEvent accepts each one, so no
    // pointer to it may be used for long after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("  Stampa"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    resize(kWidth, kHeight);
    // The opening size is also the smallest, so the fixed coordinates in buildForm fit and the
    // edge locks have only growth to deal with.
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(32000, 32000);
    buildForm();
    // Event_Open comes after the lists and date fields are ready, so the calendar's period is the
    // last thing written into them.
    TimeFieldPair::FillList(cboOraIni);
    TimeFieldPair::FillList(cboOraFin);
    txtDataIni->Event_Open();
    txtDataFin->Event_Open();
    Event_Open();
}

wStampa::~wStampa() = default;

void wStampa::buildForm() {
    const Form f(this);
    GrpStampa = f.Group(kGrpStampa(), {13, 12, 407, 126});
    GrpStampa->setFocusPolicy(Qt::NoFocus);
    QWidget* g = GrpStampa;
    // Black on the light ground; the dark ground keeps its own text colour.
    const Caption caption{Qt::AlignRight | Qt::AlignTop, true, 0, !ZarnMojave::IsDarkMode()};
    lblDataOraIni = f.Label(g, kLblDataOraIni(), {13, 63, 120, 20}, caption);
    cboOraIni = TimeFieldPair::MakeBox(f, g, {308, 61, 95, 22});
    cboOraFin = TimeFieldPair::MakeBox(f, g, {308, 94, 95, 22});
    lblDataOraFin = f.Label(g, kLblDataOraFin(), {13, 97, 120, 20}, caption);
    txtDataIni = f.DateField(g, {143, 61, 145, 22}, host_.DateClock());
    txtDataFin = f.DateField(g, {143, 95, 145, 22}, host_.DateClock());
    // Needs both boxes to exist. As a member it is destroyed before Qt deletes the child controls,
    // so the pair goes before the boxes it was given.
    times = std::make_unique<TimeFieldPair>(cboOraIni, cboOraFin);
    btnStampa = f.Button(this, kCmdStampa(), {340, 150, 80, 22}, ReturnKey::Ignored);
    btnAnnulla = f.Button(this, kCmdAnnulla(), {13, 150, 80, 22}, ReturnKey::Ignored);
    btnAnteprima = f.Button(this, kCmdAnteprima(), {255, 150, 80, 22}, ReturnKey::Ignored);
    orv::LockEdges(GrpStampa, orv::Edge::All);
    orv::LockEdges(btnStampa, orv::Edge::Right | orv::Edge::Bottom);
    orv::LockEdges(btnAnteprima, orv::Edge::Right | orv::Edge::Bottom);
    orv::LockEdges(btnAnnulla, orv::Edge::Left | orv::Edge::Bottom);
    // Inside the group from the start time to the end date, then Preview, Print, Close.
    f.TabOrder({cboOraIni, cboOraFin, txtDataIni, txtDataFin, btnAnteprima, btnStampa, btnAnnulla});
    Form::NameControls({ORV_CONTROL(cboOraIni), ORV_CONTROL(cboOraFin), ORV_CONTROL(txtDataIni),
                        ORV_CONTROL(txtDataFin), ORV_CONTROL(btnAnteprima), ORV_CONTROL(btnStampa),
                        ORV_CONTROL(btnAnnulla)});
    connect(btnStampa, &QPushButton::clicked, this, [this] { btnStampa_Action(); });
    connect(btnAnteprima, &QPushButton::clicked, this, [this] { btnAnteprima_Action(); });
    connect(btnAnnulla, &QPushButton::clicked, this, [this] { btnAnnulla_Action(); });
}

void wStampa::Event_Open() {
    ZarnMojave::ApplyWindowBackground(*this, 0xFFFFFF);
    InitColori();
    // The period the calendar shows, as dates: a short-date text would not
    // read back in every locale.
    if (CalendarView* cal = host_.CalView()) {
        // The two moments supply the times as well as the dates. Without a calendar view this
        // block is skipped and the fields stay as the form left them.
        const orv::Date first = cal->FirstDate(), last = cal->LastDate();
        txtDataIni->SetDateValue(first);
        txtDataFin->SetDateValue(last);
        cboOraIni->setEditText(EventTimes::TimeText(first));
        cboOraFin->setEditText(EventTimes::TimeText(last));
    }
    DB = host_.DB();
}

void wStampa::InitColori() {
    GrpStampa->BordColor = ZarnMojave::GetGroupBorderColor();
    GrpStampa->GroupColor = ZarnMojave::GetGroupBorderColor();
    GrpStampa->ForeColor = ZarnMojave::GetGroupTextColor();
    GrpStampa->update();
}

bool wStampa::CampiObbligatoriCompilati() const {
    // Blanks alone count as empty. The times are not looked at here; checkedRange tests them
    // separately.
    return !txtDataIni->StringValue().trimmed().isEmpty() && !txtDataFin->StringValue().trimmed().isEmpty();
}

std::optional<PrintRange> wStampa::Range() const {
    return RangeOf(txtDataIni->DateValue(), cboOraIni->currentText(), txtDataFin->DateValue(),
                   cboOraFin->currentText());
}

std::optional<PrintRange> wStampa::checkedRange() {
    // The message comes first and the focus after it, since a dialog takes the focus away. The
    // empty result lets each test refuse in a single return.
    const auto refuse = [this](const QString& message, QWidget* field, const QString& explanation = {}) {
        mFunz::ShowDialog(App::kAttenzione(), message, explanation, false);
        field->setFocus();
        return std::nullopt;
    };
    // With either date blank the focus goes to the start date, even when only the end date is
    // missing.
    if (!CampiObbligatoriCompilati()) return refuse(App::kInsCampiObbligatori(), txtDataIni);
    // Dates left without Return are taken as Return takes them where it
    // reads the typing as a day; any other typing is named, as good as empty.
    const auto refused = TypedDates::Confirm({{txtDataIni, kLblDataOraIni()}, {txtDataFin, kLblDataOraFin()}});
    if (refused) return refuse(App::kInsCampiObbligatori(), refused->field, refused->explanation);
    // A typed time past the day's hours (08:75, 25:00) is named as such: the
    // dates are filled and nothing is yellow.
    for (QComboBox* box : {cboOraIni, cboOraFin})
        if (!IsTimeOfDay(box->currentText())) return refuse(kOraNonValida(), box);
    // Read last, after Confirm has settled the dates and both times have passed. If it is empty,
    // the callers return with the window still open.
    return Range();
}

void wStampa::btnStampa_Action() {
    const std::optional<PrintRange> range = checkedRange();
    if (!range) return;
    // Fetched again, so a print uses the host's present connection and not the one noted at
    // opening.
    DB = host_.DB();
    const orv::RecordSetPtr rows = ReadEventList(DB, *range, QStringLiteral("Stampa diretta"));
    // Null rows end the action with nothing printed and the window open for another try.
    if (!rows) return;
    const std::shared_ptr<orv::Report> report = NewEventListFor(DB, *rows, host_.ReportFonts());
    PrintThroughDialogs(*report, *rows, cPrintSett, true);
    close();
}

void wStampa::btnAnteprima_Action() {
    const std::optional<PrintRange> range = checkedRange();
    if (!range) return;
    // Returns only when the preview is closed or its read has failed, so this window stays open
    // until then.
    wAnteprimaStp::Instance(host_).ShowListaEventi(*range);
    close();
}

void wStampa::btnAnnulla_Action() { close(); }

void wStampa::closeEvent(QCloseEvent* e) {
    // The buttons, Escape and the close box all end here. QDialog's own handler is passed over
    // because it calls reject(), which in this class leads back to close().
    closed_ = true;
    e->accept();
}

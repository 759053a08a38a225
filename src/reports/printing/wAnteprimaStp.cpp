/*
 * Shows a printed list in a modal window around one page viewer. Each Show method reads its rows
 * through the host's current connection, tells the viewer which kind is coming, hands it the
 * report and the rows, and then runs the window. Rows and headings are read before the viewer is
 * touched, so a failed read of the rows ends the call without running the window. The viewer's
 * Close button and the hidden one both go through close().
 */
#include "reports/printing/wAnteprimaStp.h"

#include "foundation/ZarnMojave.h"
#include "foundation/mFunz.h"
#include "platform/EdgeLock.h"
#include "platform/UiServices.h"
#include "platform/report/Report.h"
#include "reports/printing/ReportKinds.h"
#include "reports/printing/ReportPreviewContainer.h"
#include "stores/CLIFORx.h"
#include "stores/Session.h"
#include "stores/UTENTI.h"
#include "windows/Form.h"
#include "zarnfields/ZarnEditImage.h"

#include <QCloseEvent>
#include <QPushButton>

// The function given to Get makes the window over the host's main window. The window keeps a
// reference to the host, so the host must outlive it.
wAnteprimaStp& wAnteprimaStp::Instance(PrintHost& host) {
    return instance_.Get([&host] { return new wAnteprimaStp(host, host.HostWindow()); });
}

wAnteprimaStp::wAnteprimaStp(PrintHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    // Qt deletes the window after an accepted close, so nothing may rely on it once it has been
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCmdAnteprima());
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, kMinHeight);
    setMaximumSize(32000, 32000);
    const Form f(this);
    rptPrvCntLisEve = f.Place(new ReportPreviewContainer(this), {5, 5, 640, 640});
    orv::LockEdges(rptPrvCntLisEve, orv::Edge::All);
    // Out of sight at every size: it only answers Escape.
    cmdAnnulla = f.Button(this, QStringLiteral("Close"), {-120, -29, 80, 22}, ReturnKey::Ignored);
    orv::LockEdges(cmdAnnulla, orv::Edge::Left | orv::Edge::Bottom);
    Form::NameControls({ORV_CONTROL(rptPrvCntLisEve), ORV_CONTROL(cmdAnnulla)});
    // The viewer's controls, then the hidden Close.
    f.TabOrder({rptPrvCntLisEve, cmdAnnulla});
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { close(); });
    rptPrvCntLisEve->CloseButtonAction = [this] { close(); };
    ZarnMojave::ApplyWindowBackground(*this, 0xFFFFFF);
}

wAnteprimaStp::~wAnteprimaStp() = default;

void wAnteprimaStp::ShowListaEventi(const PrintRange& range) {
    DB = host_.DB();
    const orv::RecordSetPtr rows = ReadEventList(DB, range, QStringLiteral("Anteprima di stampa"));
    if (!rows) return;
    // Set along with the report, since a print from the viewer picks its layout by this value.
    rptPrvCntLisEve->TipoStampa = ReportPreviewContainer::kListaEventi;
    rptPrvCntLisEve->ShowReport(NewEventListFor(DB, *rows, host_.ReportFonts()), rows);
    showModal();
}

void wAnteprimaStp::ShowListaCliFor(int64_t tipo, bool withImage) {
    DB = host_.DB();
    const CurrentUser user = session::PrintedUser();
    UTENTI users;
    users.DB = DB;
    const Result<PrintHeading> heading = users.GetIntestazione(user.IdUtente);
    if (!heading) return;
    // Kinds 1 and 3 are the supplier list, any other value the customer list. This number is not
    // the viewer's TipoStampa, which is kListaCliFor for both.
    const bool suppliers = tipo == 1 || tipo == 3;
    std::optional<CLIFORx> store = CLIFORx::OfKind(suppliers ? kLookupFornitori : kLookupClienti, DB);
    const QString title = suppliers ? kTitoloFornitori() : kTitoloClienti();
    const Result<orv::RecordSetPtr> rows = store->LeggiListaStampa(user, *heading, title);
    if (!rows) return;
    const std::shared_ptr<orv::Report> report = ReportKinds::NewCliForList(withImage, host_.ReportFonts());
    // An empty register still prints its title and whom it is for.
    if ((*rows)->RowCount() == 0) {
        const Result<orv::RecordSetPtr> headingRow = store->LeggiIntestazioneStampa(*heading, title);
        if (!headingRow) return;
        // Must be set before ShowReport, which runs the report at once.
        report->PageRow = *headingRow;
    }
    rptPrvCntLisEve->TipoStampa = ReportPreviewContainer::kListaCliFor;
    rptPrvCntLisEve->ShowReport(report, *rows);
    showModal();
}

void wAnteprimaStp::showModal() {
    // Over its opener, wholly on a screen: cut to a screen lower than the window.
    if (QWidget* opener = host_.HostWindow())
        mFunz::CenterParent(this, opener);
    else
        mFunz::CenterScreen(this);
    orv::RunModal(*this, ModalRunner);
}

void wAnteprimaStp::closeEvent(QCloseEvent* e) {
    closed_ = true;
    e->accept();
}

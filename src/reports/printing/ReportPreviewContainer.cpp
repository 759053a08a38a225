/*
 * Runs a report into a document of pages and shows one page at a time as a picture. ShowReport
 * sets the report, rows, document and page number that the other methods share; paging only
 * changes the number and draws again, without a new run. Printing makes a fresh report of the same
 * kind over the same rows, so the shown pages stay as they are.
 */
#include "reports/printing/ReportPreviewContainer.h"

#include "foundation/ErrorReporter.h"
#include "platform/EdgeLock.h"
#include "platform/Picture.h"
#include "platform/report/PrinterSetup.h"
#include "platform/report/Report.h"
#include "reports/printing/PrintFlow.h"
#include "reports/printing/ReportKinds.h"
#include "windows/Form.h"
#include "zarnfields/ZarnEditImage.h"

#include <QPushButton>

ReportPreviewContainer::ReportPreviewContainer(QWidget* parent) : QWidget(parent) {
    resize(400, 400);
    setFocusPolicy(Qt::NoFocus);
    const Form f(this);
    PreviousButton = f.Button(this, QStringLiteral("<"), {200, 378, 50, 20}, ReturnKey::Ignored);
    NextButton = f.Button(this, QStringLiteral(">"), {250, 378, 50, 20}, ReturnKey::Ignored);
    PrintButton = f.Button(this, kCmdStampa(), {320, 378, 80, 20}, ReturnKey::Ignored);
    CloseButton = f.Button(this, kCmdAnnulla(), {0, 378, 80, 20}, ReturnKey::Ignored);
    picReport = f.Place(new ZarnEditImage(this), {0, 0, 400, 370});
    picReport->DraggingActive = true;
    for (QPushButton* b : {PreviousButton, NextButton, PrintButton})
        orv::LockEdges(b, orv::Edge::Right | orv::Edge::Bottom);
    orv::LockEdges(CloseButton, orv::Edge::Left | orv::Edge::Bottom);
    orv::LockEdges(picReport, orv::Edge::All);
    // Close, the page buttons, Print, then the page itself.
    f.TabOrder({CloseButton, PreviousButton, NextButton, PrintButton, picReport});
    Form::NameControls({ORV_CONTROL(CloseButton), ORV_CONTROL(PreviousButton), ORV_CONTROL(NextButton),
                        ORV_CONTROL(PrintButton), ORV_CONTROL(picReport)});
    connect(PreviousButton, &QPushButton::clicked, this, [this] { PreviousPage(); });
    connect(NextButton, &QPushButton::clicked, this, [this] { NextPage(); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintReport(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] {
        // Closing is left to the host, which sets this action; with none set the click does
        // nothing.
        if (CloseButtonAction.isSet()) CloseButtonAction();
    });
}

ReportPreviewContainer::~ReportPreviewContainer() = default;

int64_t ReportPreviewContainer::PageCount() const { return mReportDocument ? mReportDocument->PageCount() : 0; }

void ReportPreviewContainer::ShowReport(std::shared_ptr<orv::Report> report, orv::RecordSetPtr data) {
    mReport = std::move(report);
    mData = std::move(data);
    // The old document goes before the run, so after a failed run or with no rows object the
    // viewer stands at page 0 of 0 and paging does nothing.
    mReportDocument.reset();
    mCurrentPage = 0;
    orv::PrinterSetup setup;
    setup.MaxHorizontalResolution = 300;
    setup.MaxVerticalResolution = 300;
    setup.Landscape = false;
    if (mReport && mData) {
        if (const orv::Status ran = mReport->Run(mData.get(), &setup); !ran)
            ErrorReporter::Error(kAnteprimaNonRiuscita(), ran.Why());
        else if ((mReportDocument = mReport->Document()))
            mCurrentPage = 1;
        mData->MoveFirst();
    }
    PrintButton->setEnabled(true);
    if (mReportDocument) ShowPage();
}

void ReportPreviewContainer::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (mReportDocument) picReport->ZoomAllWidth();
}

void ReportPreviewContainer::ShowPage() {
    if (!mReportDocument) return;
    picReport->SetImage(orv::Picture(mReportDocument->Page(mCurrentPage)));
    picReport->ZoomAllWidth();
}

void ReportPreviewContainer::PreviousPage() {
    if (!mReportDocument) return;
    // With 3 pages, going back from 1 stays at 1, and NextPage from 3 stays at 3; the page is
    // drawn again either way.
    mCurrentPage = std::max<int64_t>(1, mCurrentPage - 1);
    ShowPage();
}

void ReportPreviewContainer::NextPage() {
    if (!mReportDocument) return;
    mCurrentPage = std::min(mReportDocument->PageCount(), mCurrentPage + 1);
    ShowPage();
}

void ReportPreviewContainer::PrintReport() {
    if (!mReport || !mData) return;
    // A report is run once, and the shown one has already run, so a new one takes its place with
    // the same page row and fonts. TipoStampa must match the shown report, as it picks the layout.
    // The new report stays in mReport even when a dialog is cancelled, and the next print is
    // modelled on it in turn.
    mReport = ReportKinds::NewLike(TipoStampa, mReport);
    // The preview's set-up is kept only for its pages: a print starts from
    // the one the print window stored, and stores none of its own.
    PrintThroughDialogs(*mReport, *mData, cPrintSett, false);
}

#pragma once
// The page viewer of the preview window: runs a report over its rows, shows
// the pages one at a time zoomed to the field's width, pages back and forth,
// prints the same list again with the stored printer set-up, and tells its
// host when its Close button is pressed.
#include "platform/Database.h"
#include "platform/Events.h"
#include "reports/printing/PRINTSETTINGS.h"
#include "reports/printing/PrintTexts.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class QPushButton;
class ZarnEditImage;
namespace orv {
class Report;
class ReportDocument;
}  // namespace orv

class ReportPreviewContainer : public QWidget, public ReportPreviewContainerTexts {
public:
    // What the viewer prints: the event list, or a customer or supplier list.
    enum : int64_t { kListaEventi = 0, kListaCliFor = 1 };

    explicit ReportPreviewContainer(QWidget* parent = nullptr);
    ~ReportPreviewContainer() override;

    // Keeps the report and its rows, runs the report in portrait at no more
    // than 300 by 300 dots per inch (the stored set-up is not the preview's)
    // and shows page 1. A failed run is reported and shows no page. The rows
    // are left at their first row.
    virtual void ShowReport(std::shared_ptr<orv::Report> report, orv::RecordSetPtr data);

    int64_t TipoStampa = kListaEventi;
    PRINTSETTINGS cPrintSett;
    orv::Event<void()> CloseButtonAction;

    // The page shown (from 1) and the pages there are; 0 with no document.
    int64_t CurrentPage() const { return mCurrentPage; }
    int64_t PageCount() const;
    const std::shared_ptr<orv::Report>& ShownReport() const { return mReport; }

    // The buttons' actions.
    void PreviousPage();
    void NextPage();
    void PrintReport();

    QPushButton* PreviousButton = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* CloseButton = nullptr;
    ZarnEditImage* picReport = nullptr;

protected:
    // A page zoomed before the viewer had its size is zoomed again.
    void showEvent(QShowEvent* e) override;

private:
    void ShowPage();

    std::shared_ptr<orv::ReportDocument> mReportDocument;
    int64_t mCurrentPage = 0;
    std::shared_ptr<orv::Report> mReport;
    orv::RecordSetPtr mData;
};

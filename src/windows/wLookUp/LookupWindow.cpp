/*
 * Runs one modal search for a contact. The list shows what a search found and rows_ holds the same
 * records in the same order, so the index of the selected row finds the record to hand back.
 * OpenOver sets the kind, ShowModal clears the pick and runs the dialog, and the first activation
 * titles the window and starts the first search. Import fills picked_ and accepts; when the dialog
 * finishes, the window marks itself closed and is deleted later, after ShowModal has read the
 * pick.
 */
#include "windows/wLookUp/LookupWindow.h"

#include "foundation/App.h"
#include "foundation/ZarnMojave.h"
#include "foundation/mFunz.h"
#include "platform/EdgeLock.h"
#include "platform/ListKeys.h"
#include "platform/Localized.h"
#include "platform/UiServices.h"
#include "stores/CLIFORx.h"
#include "stores/Session.h"
#include "windows/Form.h"
#include "windows/wCliFor/wCliForTexts.h"
#include "zarnfields/ZarnSearchField.h"

#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The first column holds the id at width 0, which Event_Open makes possible by lowering the
// minimum section size to 0.
const int kColumnWidths[LookupRecord::kFieldCount] = {0, 100, 100, 120, 60, 60, 60, 60, 100, 100};

}  // namespace

LookupWindow::LookupWindow(const Design& design, orv::Database* db) : design_(design) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(kCmdCerca());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    resize(400, 400);
    setMinimumSize(400, 400);
    setMaximumSize(32000, 32000);
    createControls();
    DB = db;
    // Deletion waits for the event loop, so ShowModal can still read picked_ after exec returns;
    // closed_ already tells the class's Get to make a new window.
    connect(this, &QDialog::finished, this, [this] {
        closed_ = true;
        deleteLater();
    });
    Event_Open();
}

void LookupWindow::createControls() {
    lst = new QTreeWidget(this);
    lst->setGeometry(5, 31, 390, 338);
    lst->setColumnCount(LookupRecord::kFieldCount);
    lst->setRootIsDecorated(false);
    lst->setItemsExpandable(false);
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
    lst->setDragEnabled(false);
    lst->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lst->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lst->setAttribute(Qt::WA_MacShowFocusRect, false);
    lst->header()->setStretchLastSection(false);
    connect(lst, &QTreeWidget::itemDoubleClicked, this, [this] { lst_DoubleClick(); });
    orv::GiveListKeys(*lst, [this] { lst_DoubleClick(); });

    // Neither button is the default: Return in the search box searches.
    const Form f(this);
    cmdImporta = f.Button(this, kCmdImporta(), {315, 373, 80, 22}, ReturnKey::Ignored);
    connect(cmdImporta, &QPushButton::clicked, this, [this] { cmdImporta_Action(); });
    cmdAnnulla = f.Button(this, kCmdAnnulla(), {5, 373, 80, 22}, ReturnKey::Ignored);
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Action(); });

    txtSearch = new ZarnSearchField(this);
    txtSearch->setGeometry(0, 0, 400, 26);
    txtSearch->SetBackgroundColor(0x000000);
    txtSearch->SetTextColor(0xFFFEFE);
    txtSearch->IconColor = 0xB3B3B3;
    txtSearch->FocusColor = 0x66CCFE;
    txtSearch->Search = [this](const QString& t) { txtSearch_Search(txtSearch, t); };

    f.TabOrder({txtSearch, lst, cmdImporta, cmdAnnulla});
    orv::LockEdges(lst, orv::Edge::All);
    orv::LockEdges(cmdImporta, orv::Edge::Right | orv::Edge::Bottom);
    orv::LockEdges(cmdAnnulla, orv::Edge::Left | orv::Edge::Bottom);
    orv::LockEdges(txtSearch, orv::Edge::Left | orv::Edge::Top | orv::Edge::Right);
}

void LookupWindow::Event_Open() {
    applyAppearance();
    lst->setHeaderLabels(wCliForTexts::LookupHeadings());
    lst->header()->setMinimumSectionSize(0);
    lst->header()->setSectionResizeMode(QHeaderView::Interactive);
    for (int c = 0; c < LookupRecord::kFieldCount; ++c) lst->setColumnWidth(c, kColumnWidths[c]);
    txtSearch->SetTextFocus();
    txtSearch->FocusColor = ZarnMojave::GetMenuBackColorOver();
}

void LookupWindow::applyAppearance() {
    // Light: the window's own white; dark: the system's window colour, also
    // after a change of appearance.
    if (ZarnMojave::IsDarkMode()) setPalette(QPalette());
    ZarnMojave::ApplyWindowBackground(*this, 0xFFFFFF);
}

bool LookupWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Event_Activate();
    return QDialog::event(e);
}

void LookupWindow::Event_Activate() {
    // wLookUpAtt looks again each time, so a switch between light and dark made while it is open
    // shows at the next activation; wLookUp keeps what Event_Open applied.
    if (design_.lookAtEveryActivation) applyAppearance();
    if (Activated) return;
    // Set before the search, so a later activation, such as the return from a message box, does
    // not search again and replace the list.
    Activated = true;
    if (TipoLookup == kLookupClienti) setWindowTitle(kClienti());
    if (TipoLookup == kLookupFornitori) setWindowTitle(kFornitori());
    txtSearch->SearchNow();
}

std::optional<LookupRecord> LookupWindow::ShowModal() {
    // Cleared first, so a close without a pick answers nothing.
    picked_.reset();
    setWindowModality(Qt::ApplicationModal);
    {
        const orv::ModalRound round(this);
        exec();
    }
    return picked_;
}

std::optional<LookupRecord> LookupWindow::OpenOver(QWidget* editor, int64_t tipoLookup) {
    if (editor) mFunz::CenterParent(this, editor);
    // Set before the window is shown, because the first activation reads it for the title and the
    // first search.
    TipoLookup = tipoLookup;
    return ShowModal();
}

void LookupWindow::cmdImporta_Action() {
    const QList<QTreeWidgetItem*> selected = lst->selectedItems();
    const int row = selected.isEmpty() ? -1 : lst->indexOfTopLevelItem(selected.front());
    // With nothing selected the row is -1 and the dialog is rejected with picked_ still empty; the
    // upper bound keeps the index inside rows_.
    if (row < 0 || size_t(row) >= rows_.size()) {
        reject();
        return;
    }
    picked_ = rows_[size_t(row)];
    accept();
}

void LookupWindow::txtSearch_Search(ZarnSearchField* field, const QString& typed) {
    std::optional<CLIFORx> store = CLIFORx::OfKind(TipoLookup, DB);
    if (!store || !DB) return;
    Prefix = store->PREFIX;
    // The store has shown what failed; the list keeps its rows.
    Result<std::vector<LookupRecord>> rows =
        store->SearchLookup(session::SelectedUser(), session::LoggedInIsSuperUser(), typed.trimmed());
    if (!rows) return;
    fillList(*rows);
    // The text keeps the focus and is selected whole, so the next typing replaces it.
    field->SetTextFocus();
    field->SelectAll();
}

void LookupWindow::fillList(std::vector<LookupRecord> rows) {
    lst->clear();
    // Moved in before the items are made, since the loop reads rows_. Item k then stands for
    // rows_[k], which cmdImporta_Action relies on, so the list must not be sorted on its own.
    rows_ = std::move(rows);
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows_.size()));
    for (const LookupRecord& r : rows_) {
        QStringList cells;
        // Fields count from 1 and columns from 0: field 1, the id, lands in column 0.
        for (int n = 1; n <= LookupRecord::kFieldCount; ++n) cells << r.Field(n);
        items << new QTreeWidgetItem(cells);
    }
    lst->addTopLevelItems(items);
    lst->clearSelection();  // a search picks nothing by itself
}

QString LookupWindow::text(const char* name, const char* english) const {
    // For wLookUp and kClienti the key is "wLookUp.kClienti", with "Customers" as the English
    // text.
    return orv::Tr(QLatin1String(design_.className) + QLatin1Char('.') + QLatin1String(name), QLatin1String(english));
}

QString LookupWindow::kClienti() const { return text("kClienti", "Customers"); }
QString LookupWindow::kFornitori() const { return text("kFornitori", "Providers"); }
QString LookupWindow::kCmdCerca() const { return text("kCmdCerca", "Search"); }
QString LookupWindow::kCmdImporta() const { return text("kCmdImporta", "Import"); }
QString LookupWindow::kCmdAnnulla() const { return text("kCmdAnnulla", "Close"); }

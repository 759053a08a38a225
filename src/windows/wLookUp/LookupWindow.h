#pragma once
// The lookup window design: a search box across the top, a ten-column list
// of the customers or suppliers found, Import and Close. Both lookups
// (wLookUp for the event editor, wLookUpAtt for the activity editor) are this
// window; they differ in the keys of their texts and in how often they
// take the light or dark background.
//
// The opener's round: the window is made by its class's Get, the opener
// centres it over itself, sets TipoLookup and calls ShowModal, which answers
// the picked contact (or nothing) once the window has closed. The first
// activation titles the window by TipoLookup and runs the first search.
#include "foundation/SingleWindow.h"
#include "platform/Database.h"
#include "stores/LookupRecord.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QPushButton;
class QTreeWidget;
class ZarnSearchField;

class LookupWindow : public QDialog {
    Q_OBJECT
public:
    int64_t TipoLookup = kLookupClienti;  // 0 customers, 1 suppliers
    bool Activated = false;               // the first activation has run
    orv::Database* DB = nullptr;          // the program's one connection, never owned
    QString Prefix = QStringLiteral("AN03");

    QTreeWidget* lst = nullptr;
    QPushButton* cmdImporta = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    ZarnSearchField* txtSearch = nullptr;

    // Shows the window modally; once it has closed, the picked contact, or
    // nothing when it closed without a pick.
    std::optional<LookupRecord> ShowModal();
    // The editors' round: centres the window over `editor`, sets the kind
    // and shows it modally.
    std::optional<LookupRecord> OpenOver(QWidget* editor, int64_t tipoLookup);
    // Closed once: its class's Get makes a new window from then on, and this
    // one is deleted when the event loop next runs.
    bool IsClosed() const { return closed_; }

    // The window's texts, under "<class>.<name>".
    QString kClienti() const;
    QString kFornitori() const;
    QString kCmdCerca() const;
    QString kCmdImporta() const;
    QString kCmdAnnulla() const;

    // The records behind the list's rows, in the list's order.
    const std::vector<LookupRecord>& Rows() const { return rows_; }
    // True while the window paints its own (white) background.
    bool PaintsBackground() const { return autoFillBackground(); }

    void Event_Activate();
    // Import and a double-click on a row: the selected row becomes the pick
    // and the window closes; with no row selected nothing is picked and the
    // window closes as Close does.
    void cmdImporta_Action();
    void lst_DoubleClick() { cmdImporta_Action(); }
    void cmdAnnulla_Action() { reject(); }
    // Refills the list with what the text finds for the selected user.
    void txtSearch_Search(ZarnSearchField* field, const QString& text);

protected:
    struct Design {
        const char* className;       // the key prefix of the texts
        bool lookAtEveryActivation;  // take the appearance again at each activation
    };
    LookupWindow(const Design& design, orv::Database* db);
    bool event(QEvent* e) override;

private:
    void createControls();
    void Event_Open();
    void applyAppearance();
    QString text(const char* name, const char* english) const;
    void fillList(std::vector<LookupRecord> rows);

    Design design_;
    std::vector<LookupRecord> rows_;
    std::optional<LookupRecord> picked_;
    bool closed_ = false;
};

// One window class of the design, with its single instance: Get answers the
// open window, making it (on `db`, the program's connection) on first use and
// again after each closing, so every opening starts afresh.
template <class Window>
class LookupOf : public LookupWindow {
public:
    static Window* Get(orv::Database* db) {
        return &instance_.Get([db] { return new Window(db); });
    }
    // The editor's call: opens the lookup modally, centred over `editor`, on
    // the customers (kLookupClienti) or the suppliers (kLookupFornitori) the
    // selected user may see, and answers the contact picked, or nothing when
    // the user closed it without a pick. The window is gone when it returns.
    static std::optional<LookupRecord> Pick(QWidget* editor, orv::Database* db, int64_t tipoLookup) {
        return Get(db)->OpenOver(editor, tipoLookup);
    }

protected:
    using LookupWindow::LookupWindow;

private:
    static inline SingleWindow<Window> instance_;
};

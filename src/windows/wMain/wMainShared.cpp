// The main window's operations for other windows: the linked contact of an
// event, file copies for the database commands, a user's colour, and the
// drawn button bar's commands with the menu enabling.
#include "controls/imSplitter.h"
#include "foundation/App.h"
#include "foundation/MenuBars.h"
#include "foundation/ZarnMojave.h"
#include "foundation/mFunz.h"
#include "platform/DatabaseBackup.h"
#include "platform/UiServices.h"
#include "stores/StoreSupport.h"
#include "windows/wMain/wMain.h"

#include <QAction>
#include <QFile>
#include <system_error>

namespace {

void DatabaseError(const QString& what, const orv::Database& db) {
    mFunz::ShowDialog(QStringLiteral("Error"), what, QString::number(db.ErrorCode()) + " - " + db.ErrorMessage());
}

QStringList ContactValues(orv::RecordSet& rs, const QString& p, const QString& kind) {
    auto t = [&](const char* c) { return rs.Field(p + QString::fromLatin1(c)).StringValue(); };
    return {t("_ID"),
            t("_COGNOME") + " " + t("_NOME"),
            t("_RAGSOC"),
            t("_PIVA"),
            t("_CODICEFISCALE"),
            t("_TELEFONO"),
            t("_CELLULARE"),
            t("_EMAIL"),
            t("_URL"),
            kind};
}

namespace fs = std::filesystem;

// The drawn bar's view commands and the view type each shows.
constexpr std::pair<const char*, int64_t> kViewCommands[] = {
    {"CAL_DAY", 4}, {"CAL_WEEK", 3}, {"CAL_MONTH", 2}, {"CAL_YEAR", 1}};

Result<int64_t> CopyFailure(const fs::path& p, const std::error_code& ec) {
    return Result<int64_t>::Failure(QString::fromStdString(p.string()) + ": " + QString::fromStdString(ec.message()));
}

Result<int64_t> CopyOneFile(const fs::path& source, const fs::path& destination) {
    std::error_code ec;
    if (orv::SameFile(QFile::decodeName(source.c_str()), QFile::decodeName(destination.c_str()))) return int64_t(0);
    // Into a temporary file beside the destination, then renamed over it, so
    // a failed copy leaves what stood there whole.
    fs::path temp = destination;
    temp += ".copying";
    fs::remove(temp, ec);
    // A link is copied as the link itself.
    if (fs::is_symlink(source, ec))
        fs::copy_symlink(source, temp, ec);
    else
        fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return CopyFailure(source, ec);
    }
    fs::rename(temp, destination, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return CopyFailure(destination, ec);
    }
    return int64_t(1);
}

}  // namespace

std::optional<QStringList> wMain::GetValoriEvento(const QString& id) {
    if (!DB || !DB->Connect()) {
        if (DB) DatabaseError(QStringLiteral("Connection Error - GetValoriEvento()"), *DB);
        return std::nullopt;
    }
    const orv::RecordSetPtr ev =
        DB->SelectSQL(QStringLiteral("SELECT * FROM EV01_EVENTI WHERE EV01_ID = ?"), {id}).value_or(nullptr);
    if (!ev) {
        DatabaseError(QStringLiteral("SQL Select Error - GetValoriEvento()"), *DB);
        (void)DB->Close();
        return std::nullopt;
    }
    if (ev->RowCount() < 1) {
        (void)DB->Close();
        return std::nullopt;
    }
    struct Link {
        const char* column;
        QString table, prefix, kind;
    };
    for (const Link& l :
         {Link{"EV01_ID_AN03", "AN03_CLIENTI", "AN03", "CLI"}, Link{"EV01_ID_AN04", "AN04_FORNITORI", "AN04", "FOR"}}) {
        const int64_t contact = ev->Field(QString::fromLatin1(l.column)).IntegerValue();
        if (contact == 0) continue;
        const orv::RecordSetPtr rs = DB->SelectSQL("SELECT * FROM " + l.table + " WHERE " + l.prefix + "_ID = ?",
                                                   {static_cast<long long>(contact)})
                                         .value_or(nullptr);
        if (!rs) {
            DatabaseError("SQL Select Error - GetValoriEvento()", *DB);
            (void)DB->Close();
            return std::nullopt;
        }
        std::optional<QStringList> values = rs->RowCount() > 0 ? ContactValues(*rs, l.prefix, l.kind) : QStringList();
        (void)DB->Close();
        return values;
    }
    (void)DB->Close();
    return std::nullopt;
}

Result<int64_t> wMain::CopyFileOrFolder(const std::filesystem::path& source, const std::filesystem::path& destination) {
    std::error_code ec;
    if (fs::is_symlink(source, ec) || !fs::is_directory(source, ec)) return CopyOneFile(source, destination);
    // "folder/" names the folder itself.
    const fs::path named = source.has_filename() ? source : source.parent_path();
    const fs::path folder = destination / named.filename();
    fs::create_directory(folder, ec);
    if (!fs::is_directory(folder, ec))
        return CopyFailure(folder, ec ? ec : std::make_error_code(std::errc::not_a_directory));
    int64_t copied = 0;
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& entry = it->path();
        const Result<int64_t> r = it->is_symlink(ec) || !it->is_directory(ec)
                                      ? CopyOneFile(entry, folder / entry.filename())
                                      : CopyFileOrFolder(entry, folder);
        if (!r) return r;
        copied += *r;
    }
    if (ec) return CopyFailure(source, ec);
    return copied;
}

orv::Color wMain::GetColorUser(int64_t id) {
    if (!DB || !DB->Connect()) {
        if (DB) DatabaseError(QStringLiteral("Connection Error - GetColorUser()"), *DB);
        return ZarnMojave::GetMenuBackColorOver();
    }
    const orv::RecordSetPtr rs = DB->SelectSQL(QStringLiteral("SELECT AN02_COLORE FROM AN02_UTENTI WHERE AN02_ID = ?"),
                                               {static_cast<long long>(id)})
                                     .value_or(nullptr);
    if (!rs) {
        DatabaseError(QStringLiteral("SQL Select Error - GetColorUser()"), *DB);
        (void)DB->Close();
        return ZarnMojave::GetMenuBackColorOver();
    }
    const orv::Color c = rs->RowCount() > 0 ? ColorFromText(rs->Field(QStringLiteral("AN02_COLORE")).StringValue()) : 0;
    (void)DB->Close();
    return c;
}

void wMain::ToggleTaskPanel() {
    const int w = content_->width(), l = CalView->x();
    const bool show = CalView->width() == w - l;
    ShowTaskPanel(show, show ? w - l - imSplitTask->width() - tskBar->width() : w - l);
}

void wMain::ShowTaskPanel(bool visible, int64_t calendarWidth) {
    imSplitTask->setVisible(visible);
    tskBar->setVisible(visible);
    CalView->resize(static_cast<int>(calendarWidth), CalView->height());
}

void wMain::WinToolbar_Action(const QString& id, const std::function<void()>& selectViewButton) {
    const auto is = [&](const char* name) { return id.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    const int64_t far = CalView->ViewType() == 2 ? 12 : CalView->ViewType() == 3 ? 4 : CalView->ViewType() == 4 ? 7 : 0;
    for (const auto& [name, type] : kViewCommands) {
        if (!is(name)) continue;
        CalView->SetViewType(type);
        if (selectViewButton) selectViewButton();
        return;
    }
    if (is("PREV_FAST")) {
        if (far) CalView->Scroll(-far, 0);
    } else if (is("PREV"))
        CalView->Scroll(-1, 0);
    else if (is("TODAY"))
        CalView->SetDisplayDate(orv::Date());
    else if (is("NEXT"))
        CalView->Scroll(1, 0);
    else if (is("NEXT_FAST")) {
        if (far) CalView->Scroll(far, 0);
    } else if (is("PLUS")) {
        const auto [start, end] = mFunz::NewEventRange(orv::Date());
        CalView_NewEvent(start, end);
    } else if (is("RECYCLE")) {
        // Every user's events: a super user's command, checked again here. It
        // is the Database menu's command, with its question, safety copy and
        // report.
        if (!IsSuperUser()) return;
        (void)App::_mnuDbClear_Action();
    } else if (is("PRINT")) {
        if (Services.ShowPrint.isSet()) Services.ShowPrint();
    } else if (is("ALLS")) {
        if (Services.ShowAllCalendars.isSet()) Services.ShowAllCalendars();
    } else if (is("TASKS"))
        ToggleTaskPanel();
    else if (is("SETTING")) {
        if (Services.ShowSettings.isSet()) Services.ShowSettings();
    } else if (!is("CLIFOR") && !is("USERS") && !is("DATABASE")) {
        orv::MessageSpec m;
        m.text = id;
        (void)orv::Ui().ShowMessage(m);
    }
}

void wMain::Event_EnableMenuItems() {
    // The commands on every user's data or on the database file are a super
    // user's; every other user reaches only his own record.
    const bool super = IsSuperUser();
    for (const char* name : {"mnuAbout", "mnuHomePage", "mnuEmail", "mnuEnglish", "mnuEspanol", "mnuItaliano",
                             "mnuClienti", "mnuStampaClienti", "mnuStampaClientiImg", "mnuFornitori",
                             "mnuStampaFornitori", "mnuStampaFornitoriImg", "mnuUsersCurr"})
        if (QAction* a = MainMenuBar().Item(name)) a->setEnabled(true);
    for (const char* name : {"mnuUsersAll", "mnuDbPath", "mnuDbRestore", "mnuDbBackup", "mnuDbClear"})
        if (QAction* a = MainMenuBar().Item(name)) a->setEnabled(super);
}

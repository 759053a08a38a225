// The record navigator over 10,000 customers of the template's table, bound
// as the register binds them: running the query with its first binding, one
// step forward, and a save on a real file.
#include "zarnfields/ZarnDataControl.h"
#include "zarnfields/ZarnEditDate.h"
#include "zarnfields/ZarnEditImage.h"
#include "zarnfields/ZarnEditNumber.h"
#include "zarnfields/ZarnEditText.h"
#include "zarnfields/ZarnEditTextArea.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// Times the record navigator's query, its step forward and its save, and the same query on a bare
// connection for comparison. Fixture copies the template database to a temporary directory,
// inserts the customers there, then builds a ZarnDataControl whose fields are tied to columns by
// DbField. Each benchmark makes its own Fixture and gives up if `ok` is false. The step and the
// save run the query once before timing, since they work on the current record.
constexpr int64_t kCustomers = 10000;

// Column names without their AN03_ prefix, which the fixture adds when it makes a text field for
// each.
const char* const kTextColumns[] = {"RAGSOC",    "NOME",  "COGNOME",  "PIVA",      "CODICEFISCALE",
                                    "INDIRIZZO", "CAP",   "LOCALITA", "PROVINCIA", "TELEFONO",
                                    "CELLULARE", "EMAIL", "URL",      "COUNTRY"};

// A copy of the template with the customers, and a window whose fields a
// navigator binds to them.
struct Fixture {
    // Declared before the window, so it is destroyed after it: the directory with the database
    // goes once the widgets are gone.
    QTemporaryDir dir;
    QWidget window;
    ZarnDataControl* nav = nullptr;
    ZarnEditText* surname = nullptr;
    bool ok = false;

    Fixture() {
        const QString path = dir.filePath("Data.orvalendb");
        // On Linux this link leads to the running program; canonicalPath resolves it to the
        // program's directory, so the template is found whatever the working directory is.
        const QString bundle = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() +
                               QStringLiteral("/../share/orvalen/IniFiles/Data.orvalendb");
        ok = QFile::copy(bundle, path);
        // The copy takes over the template's permissions; if those were read-only, the insert
        // below would fail.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        orv::Database db(path);
        // The chain stops at the first failure and leaves `ok` false. Closing is part of it, so
        // this connection is done with the file before the navigator is given it.
        ok = ok && db.Connect() &&
             db.ExecuteSQL(
                 QStringLiteral(
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                     "INSERT INTO AN03_CLIENTI (AN03_ID_AN02, AN03_RAGSOC, AN03_NOME, AN03_COGNOME, AN03_PIVA, "
                     "AN03_INDIRIZZO, AN03_CAP, AN03_LOCALITA, AN03_TELEFONO, AN03_EMAIL, AN03_DATANASCITA, "
                     "AN03_NOTE) SELECT 1, 'Company ' || i, 'Name ' || i, 'Surname ' || (i % 977), "
                     "printf('%011d', i), 'Main street ' || i, '20100', 'Milano', '02 1234 5678', "
                     "'customer' || i || '@example.com', '1980-02-29', 'A customer of long standing' FROM n"),
                 {static_cast<long long>(kCustomers)}) &&
             db.Commit() && db.Close();

        nav = new ZarnDataControl(&window);
        auto* key = new ZarnEditNumber(&window);
        key->SetDecimalDigits(0);
        key->DbField = QStringLiteral("AN03_ID");
        nav->SetKeyField(key);
        for (const char* column : kTextColumns) {
            auto* f = new ZarnEditText(&window);
            f->DbField = QStringLiteral("AN03_") + column;
            // Kept aside because BM_Save edits this field.
            if (f->DbField == QLatin1String("AN03_COGNOME")) surname = f;
            nav->AddStringField(f);
        }
        auto* note = new ZarnEditTextArea(&window);
        note->DbField = QStringLiteral("AN03_NOTE");
        nav->AddNoteField(note);
        auto* born = new ZarnEditDate(&window);
        born->DbField = QStringLiteral("AN03_DATANASCITA");
        nav->AddDateField(born);
        auto* owner = new ZarnEditNumber(&window);
        owner->SetDecimalDigits(0);
        owner->DbField = QStringLiteral("AN03_ID_AN02");
        nav->AddIntegerField(owner);
        auto* photo = new ZarnEditImage(&window);
        photo->DbField = QStringLiteral("AN03_PICTURE");
        nav->AddImageField(photo);
        nav->TableName = QStringLiteral("AN03_CLIENTI");
        // Ending the order on AN03_ID gives customers with equal names a fixed place.
        nav->SQLQuery = QStringLiteral(
            "SELECT * FROM AN03_CLIENTI WHERE AN03_ID_AN02 = ? ORDER BY AN03_COGNOME, "
            "AN03_NOME, AN03_ID");
        // The same owner id the insert gives every customer, so the query selects all 10,000.
        nav->SQLQueryValues = {1};
        nav->DatabaseFile = orv::FolderItem(path);
    }
};

void BM_RunQueryAndFirstBinding(benchmark::State& state) {
    Fixture f;
    if (!f.ok) return state.SkipWithError("no template database: build orvalen_bundle");
    for (auto _ : state) f.nav->RunQuery();
    state.counters["rows"] = double(f.nav->RecordCount);
    // Looked at after the loop, so it tells of the last run.
    if (f.nav->ErrorCode != 0) state.SkipWithError(f.nav->ErrorMessage.toStdString().c_str());
}

// The same query on a plain connection: the database layer's share of the
// above.
void BM_BrowseQueryAlone(benchmark::State& state) {
    Fixture f;
    if (!f.ok) return state.SkipWithError("no template database: build orvalen_bundle");
    orv::Database db(f.nav->DatabaseFile->NativePath());
    if (!db.Connect()) return state.SkipWithError("cannot open the copy");
    for (auto _ : state) {
        // The result goes out of scope within the round, so releasing the rows is timed too.
        orv::Result<orv::RecordSetPtr> rows = db.SelectSQL(f.nav->SQLQuery, f.nav->SQLQueryValues);
        benchmark::DoNotOptimize(rows);
    }
}

void BM_MoveNext(benchmark::State& state) {
    Fixture f;
    if (!f.ok) return state.SkipWithError("no template database: build orvalen_bundle");
    f.nav->RunQuery();
    for (auto _ : state) {
        // On the last record there is no next one, so the navigator goes back to the first with
        // the clock stopped; that jump is not counted as a step.
        if (f.nav->RecordCurrent == f.nav->RecordCount) {
            state.PauseTiming();
            f.nav->MoveFirst();
            state.ResumeTiming();
        }
        f.nav->MoveNext();
    }
}

void BM_Save(benchmark::State& state) {
    Fixture f;
    if (!f.ok) return state.SkipWithError("no template database: build orvalen_bundle");
    f.nav->RunQuery();
    int64_t n = 0;
    for (auto _ : state) {
        // The growing number gives each save a surname different from the one before, so there is
        // a change to write every time.
        f.surname->SetStringValue(QStringLiteral("Surname %1").arg(++n));
        if (!f.nav->RecordSave(true)) return state.SkipWithError(f.nav->ErrorMessage.toStdString().c_str());
    }
}

}  // namespace

BENCHMARK(BM_RunQueryAndFirstBinding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseQueryAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveNext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

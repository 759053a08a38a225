#pragma once
// The customers and suppliers store: one class for both registers, which
// share their column suffixes behind their own prefixes.
#include <QString>

#include <optional>
#include <vector>

#include "foundation/CurrentUser.h"
#include "platform/Condition.h"
#include "platform/Database.h"
#include "stores/LookupRecord.h"
#include "stores/LookupSearch.h"
#include "stores/StoreValue.h"
#include "stores/UTENTI.h"

// A table whose rows link one customer or one supplier, and the routine its
// failures name.
struct ContactLinkSource {
    const char* table;
    const char* key;
    const char* customer;  // the linked AN03_ID
    const char* supplier;  // the linked AN04_ID
    const char* routine;
};
inline constexpr ContactLinkSource kEventContact{"EV01_EVENTI", "EV01_ID", "EV01_ID_AN03", "EV01_ID_AN04",
                                                 "GetValoriEvento()"};
inline constexpr ContactLinkSource kActivityContact{"AT01_ATTIVITA", "AT01_ID", "AT01_ID_AN03", "AT01_ID_AN04",
                                                    "GetValoriAttivita()"};

class CLIFORx {
public:
    orv::Database* DB = nullptr;
    // The register: "AN03_CLIENTI"/"AN03" (customers) or "AN04_FORNITORI"/"AN04" (suppliers).
    QString TABELLA = QStringLiteral("AN03_CLIENTI");
    QString PREFIX = QStringLiteral("AN03");

    // The store on the register of a lookup kind (kLookupClienti or
    // kLookupFornitori); none for any other kind.
    static std::optional<CLIFORx> OfKind(int64_t kind, orv::Database* db);

    // Which rows of the register `user` may see, as one condition over the
    // register's own columns with its values bound, for any statement on its
    // table: with a shared register (kind 0) the rows of every user whose
    // stored kind is 0, his own included; with any other kind (private) his
    // own rows. With `superUserLooks` also the rows whose owner is gone, so
    // no row becomes unreachable. A store on neither register gives a
    // condition that no statement takes.
    orv::Condition VisibleTo(const CurrentUser& user, bool superUserLooks) const;

    // The rows the logged-in user may see (VisibleTo), narrowed by a condition
    // (its "?" placeholders bound from its own values, then `values`), in an
    // order of the register's columns; with a shared register each row
    // carries its owner's AN02_ columns. A failure after the reported message.
    Result<orv::RecordSetPtr> LeggiCliFor(const orv::Condition& where = {}, const orv::SqlParams& values = {},
                                          const QString& order = {});
    // The register window's browse select: the register's own columns only
    // (nothing of the users table) of the rows `user` may see (VisibleTo), in
    // the database's order; with a pattern, only the rows whose searched
    // columns (SearchedColumnsTest) are LIKE it, "%" and "_" keeping their
    // meaning. Every value is bound. Nothing for a store on neither register.
    std::optional<LookupStatement> BrowseSelect(const CurrentUser& user, bool superUserLooks,
                                                const std::optional<QString>& likePattern = std::nullopt) const;
    // The lookup's search: the records `user` may see whose searched columns
    // hold `text` (see LookupSelect), in the database's order. A failure after
    // "Connection Error - Lookup()" or "SQL Select Error - Lookup()".
    Result<std::vector<LookupRecord>> SearchLookup(const CurrentUser& user, bool superUserLooks, const QString& text);

    // The customer or supplier that the row `id` of `source` links, read by
    // its id alone (a linked contact shows even when the user could no longer
    // pick it). The customer link is read first; a link counts when the
    // leading digits of its text make a number other than 0. Nothing for no
    // row or no link; a contact without its record when the linked row is
    // gone or cannot be read (no message). A failure after
    // "Connection Error - <routine>" or "SQL Select Error - <routine>" when
    // the row of `source` cannot be read; a failure without a message when
    // there is no connection.
    static Result<std::optional<LinkedContact>> ReadLinkedContact(orv::Database* db, const ContactLinkSource& source,
                                                                  const QString& id);

    // The printed list of the register: the records `user` may see
    // (VisibleTo, as the user himself would), in the database's order, under
    // the names ID, COGNOME, ... PICTURE, each row carrying the heading
    // (CODUT, RAGSOCUT, INDUT, CAPUT, LOCUT, PROUT) and the title (TITOLO) as
    // bound values. A failure after "Connection Error - GetRstCliFor()" or
    // "SQL Select Error - GetRstCliFor()".
    Result<orv::RecordSetPtr> LeggiListaStampa(const CurrentUser& user, const PrintHeading& heading,
                                               const QString& title);
    // One row of the list's heading and title alone, under the list's names:
    // what heads a list without records. A failure after the messages above.
    Result<orv::RecordSetPtr> LeggiIntestazioneStampa(const PrintHeading& heading, const QString& title);

    // Customers without surname and name, among the rows that meet `within`
    // (every row when it is empty).
    Status CancellaRigheVuoteCLI(const orv::Condition& within = {});
    // Deletes the rows that meet the condition; a blank condition is refused
    // (a failure, nothing deleted), never taken as "every row".
    Status CancellaCliFor(const orv::Condition& where, const orv::SqlParams& values);
    // Suppliers without company name, among the rows that meet `within`.
    Status CancellaRigheVuoteFOR(const orv::Condition& within = {});

private:
    bool validRegister() const;
    bool suppliers() const { return PREFIX == QLatin1String("AN04"); }
    std::optional<LookupRecord> readContact(int64_t id) const;
    Status deleteWhere(const QString& routine, const orv::Condition& condition);
};

/*
 * Reads, searches and deletes customers and suppliers with one set of methods, the table name and
 * column prefix deciding which register a statement works on. VisibleTo holds the rule for whose
 * rows a user sees; the list read, the browse select and the lookup search all build it into their
 * statements. ReadLinkedContact and the deletes go without that rule: the first follows a stored
 * link, the others act on the condition they are given. Failed reads are reported in some methods
 * and only returned in others, so a caller must know which it uses.
 */
#include "stores/CLIFORx.h"

#include "foundation/ErrorReporter.h"
#include "stores/LookupSearch.h"
#include "stores/Session.h"
#include "stores/StoreSupport.h"

#include <utility>

namespace {

// The customers' or the suppliers' text of one condition.
template <size_t N, size_t M>
orv::Condition forRegister(bool suppliers, const char (&customers)[N], const char (&supplierText)[M],
                           orv::SqlParams values = {}) {
    // Both texts share one set of values, so they must hold the same number of placeholders in the
    // same order.
    return suppliers ? orv::Condition(supplierText, std::move(values)) : orv::Condition(customers, std::move(values));
}

// A link's number: the leading digits of its text (0, no link, for none).
int64_t linkNumber(const orv::DatabaseField& field) {
    // " 12 " and "12.5" give 12; "abc" and "-5" give 0, as they do not begin with a digit. A
    // number too long for 64 bits also gives 0, and so counts as no link.
    const QString text = field.StringValue().trimmed();
    qsizetype digits = 0;
    while (digits < text.size() && text[digits] >= QLatin1Char('0') && text[digits] <= QLatin1Char('9')) ++digits;
    return text.left(digits).toLongLong();
}

}  // namespace

bool CLIFORx::validRegister() const {
    // Table and column names cannot be bound like values and are joined into the SQL text, so only
    // these two exact pairs pass. A mixed pair, such as the customers' table with AN04, is refused
    // as well.
    return (TABELLA == QLatin1String("AN03_CLIENTI") && PREFIX == QLatin1String("AN03")) ||
           (TABELLA == QLatin1String("AN04_FORNITORI") && PREFIX == QLatin1String("AN04"));
}

std::optional<CLIFORx> CLIFORx::OfKind(int64_t kind, orv::Database* db) {
    if (kind != kLookupClienti && kind != kLookupFornitori) return std::nullopt;
    // A new store stands on the customers' register, so only the suppliers' case has to change the
    // names.
    CLIFORx store;
    store.DB = db;
    if (kind == kLookupFornitori) {
        store.TABELLA = QStringLiteral("AN04_FORNITORI");
        store.PREFIX = QStringLiteral("AN04");
    }
    return store;
}

orv::Condition CLIFORx::VisibleTo(const CurrentUser& user, bool superUserLooks) const {
    // A column name that is none: the statement refuses the condition.
    if (!validRegister()) return orv::Condition::Compare(QString(), "=", 0);
    const bool s = suppliers();
    // Four cases follow: a private or a shared register, each with or without the rows whose owner
    // is gone. For a private user with id 7 the plain case is AN03_ID_AN02 = 7.
    if (user.TipoAnagrafica != kAnagCondivisa) {
        const long long me = user.IdUtente;
        if (!superUserLooks) return orv::Condition::Compare(PREFIX + QStringLiteral("_ID_AN02"), "=", me);
        // NOT EXISTS also holds for a row with a NULL owner, since NULL equals no user's id. The
        // alias o keeps the inner users table apart from the one LeggiCliFor joins outside.
        return forRegister(
            s, "AN03_ID_AN02 = ? OR NOT EXISTS (SELECT 1 FROM AN02_UTENTI o WHERE o.AN02_ID = AN03_ID_AN02)",
            "AN04_ID_AN02 = ? OR NOT EXISTS (SELECT 1 FROM AN02_UTENTI o WHERE o.AN02_ID = AN04_ID_AN02)", {me});
    }
    // No value is bound in the shared cases, as the user's own id plays no part in them.
    if (!superUserLooks)
        return forRegister(
            s, "EXISTS (SELECT 1 FROM AN02_UTENTI o WHERE o.AN02_ID = AN03_ID_AN02 AND o.AN02_TIPOANAG = 0)",
            "EXISTS (SELECT 1 FROM AN02_UTENTI o WHERE o.AN02_ID = AN04_ID_AN02 AND o.AN02_TIPOANAG = 0)");
    return forRegister(s,
                       "EXISTS (SELECT 1 FROM AN02_UTENTI o WHERE o.AN02_ID = AN03_ID_AN02 AND o.AN02_TIPOANAG = 0) "
                       "OR NOT EXISTS (SELECT 1 FROM AN02_UTENTI o WHERE o.AN02_ID = AN03_ID_AN02)",
                       "EXISTS (SELECT 1 FROM AN02_UTENTI o WHERE o.AN02_ID = AN04_ID_AN02 AND o.AN02_TIPOANAG = 0) "
                       "OR NOT EXISTS (SELECT 1 FROM AN02_UTENTI o WHERE o.AN02_ID = AN04_ID_AN02)");
}

Result<orv::RecordSetPtr> CLIFORx::LeggiCliFor(const orv::Condition& where, const orv::SqlParams& values,
                                               const QString& order) {
    if (!validRegister()) return Result<orv::RecordSetPtr>::Failure(QStringLiteral("no such register: ") + TABELLA);
    const CurrentUser me = session::LoggedInUser();
    QString from = TABELLA;
    // A left join, because an inner one would drop the rows whose owner is gone, the very rows a
    // super user is meant to see.
    if (me.TipoAnagrafica == kAnagCondivisa)
        from += QStringLiteral(" LEFT JOIN AN02_UTENTI ON AN02_ID = %1_ID_AN02").arg(PREFIX);
    Result<orv::RecordSetPtr> rs =
        stores::Select(DB, QStringLiteral("*"), from,
                       VisibleTo(me, session::LoggedInIsSuperUser()).And(where.With(values)), order, {TABELLA});
    if (rs) return rs;
    // A missing connection and any other failure get different messages. The failure is still
    // returned, so the caller can stop without reporting it again.
    if (ErrorReporter::KindOf(rs.Why()) == ErrorReporter::FailureKind::NoConnection)
        ErrorReporter::Error(QStringLiteral("Connection Error - LeggiCliFor()"), rs.Why());
    else
        ErrorReporter::Stop(QStringLiteral("Routine Error LeggiClifor module CLIFOR "), rs.Why());
    return rs;
}

std::optional<LookupStatement> CLIFORx::BrowseSelect(const CurrentUser& user, bool superUserLooks,
                                                     const std::optional<QString>& likePattern) const {
    if (!validRegister()) return std::nullopt;
    const orv::Condition visible = VisibleTo(user, superUserLooks);
    const Result<QString> where = visible.Where();
    if (!where) return std::nullopt;
    // With the table name before the star, the select gives the register's own columns only. The
    // visibility values come first in the list, as their placeholders do in the text.
    LookupStatement st{QStringLiteral("SELECT %1.* FROM %1").arg(TABELLA) + *where, visible.Values()};
    if (!likePattern) return st;
    // VisibleTo never gives an empty condition, so a WHERE clause already stands here for the AND
    // to extend.
    st.sql += QStringLiteral(" AND ") + SearchedColumnsTest(PREFIX, false);
    // One copy of the pattern for each searched column, after the visibility values. Binding goes
    // by position, so this order must follow the text.
    for (int i = 0; i < kSearchedColumnCount; ++i) st.params.push_back(*likePattern);
    return st;
}

Result<std::vector<LookupRecord>> CLIFORx::SearchLookup(const CurrentUser& user, bool superUserLooks,
                                                        const QString& text) {
    const std::optional<LookupStatement> st = LookupSelect(TABELLA, PREFIX, VisibleTo(user, superUserLooks), text);
    if (!st) return Result<std::vector<LookupRecord>>::Failure(QStringLiteral("no such register: ") + TABELLA);
    const Result<orv::RecordSetPtr> rs = stores::SelectReported(DB, QStringLiteral("Lookup()"), st->sql, st->params);
    if (!rs) return rs.Why();
    return ReadLookupRows(**rs);
}

Result<std::optional<LinkedContact>> CLIFORx::ReadLinkedContact(orv::Database* db, const ContactLinkSource& source,
                                                                const QString& id) {
    using Linked = std::optional<LinkedContact>;
    if (!db) return Result<Linked>::Failure(QStringLiteral("no database"));
    // Table and key names come from the source's constants and are joined into the text; the id
    // alone is bound.
    const Result<orv::RecordSetPtr> row = stores::SelectReported(
        db, QLatin1String(source.routine),
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(QLatin1String(source.table), QLatin1String(source.key)),
        {id});
    if (!row) return row.Why();
    // A missing row is a success without a contact, unlike a failed read.
    if ((*row)->RowCount() == 0) return Linked();
    // The first link other than 0 ends the search: with both filled only the customer is read,
    // while an empty customer and supplier "12" give supplier 12.
    for (const auto& [column, kind] :
         {std::pair{source.customer, kLookupClienti}, {source.supplier, kLookupFornitori}}) {
        const int64_t linked = linkNumber((*row)->Field(QLatin1String(column)));
        if (linked == 0) continue;
        // OfKind's result is used untested because both kinds in the list are ones it accepts. The
        // contact keeps its kind even when readContact finds no record.
        return Linked(LinkedContact{kind, OfKind(kind, db)->readContact(linked)});
    }
    return Linked();
}

std::optional<LookupRecord> CLIFORx::readContact(int64_t id) const {
    const Result<orv::RecordSetPtr> rs =
        stores::Select(DB, LookupColumns(PREFIX), TABELLA,
                       orv::Condition::Compare(PREFIX + QStringLiteral("_ID"), "=", static_cast<long long>(id)));
    // A contact that cannot be read counts as gone: nothing is filled in.
    if (!rs) return std::nullopt;
    std::vector<LookupRecord> rows = ReadLookupRows(**rs);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

Status CLIFORx::CancellaCliFor(const orv::Condition& where, const orv::SqlParams& values) {
    // The test stands here and not in deleteWhere, because the two deletes of blank rows bring a
    // condition of their own even when `within` is empty.
    if (where.IsEmpty()) return Status::Failure(QStringLiteral("no condition given"));
    return deleteWhere(QStringLiteral("Routine Error CancellaCliFor module CLIFOR "), where.With(values));
}

Status CLIFORx::deleteWhere(const QString& routine, const orv::Condition& condition) {
    if (!validRegister()) return Status::Failure(QStringLiteral("no such register: ") + TABELLA);
    // Visibility plays no part: the delete reaches the rows of every user unless the condition
    // itself names an owner.
    return stores::WriteOrFatal(DB, routine, QStringLiteral("DELETE FROM ") + TABELLA, condition);
}

Status CLIFORx::CancellaRigheVuoteCLI(const orv::Condition& within) {
    // Surname and name must both be blank. The columns follow PREFIX, so the store has to stand on
    // the customers' register when this is called.
    return deleteWhere(QStringLiteral("Routine Error CancellaRigheVuoteCLI module CLIFOR "),
                       orv::Condition::Blank(PREFIX + QStringLiteral("_COGNOME"))
                           .And(orv::Condition::Blank(PREFIX + QStringLiteral("_NOME")))
                           .And(within));
}

Status CLIFORx::CancellaRigheVuoteFOR(const orv::Condition& within) {
    // Here the company name alone decides, and the store has to stand on the suppliers' register.
    return deleteWhere(QStringLiteral("Routine Error CancellaRigheVuoteFOR module CLIFOR "),
                       orv::Condition::Blank(PREFIX + QStringLiteral("_RAGSOC")).And(within));
}

#pragma once
// Record sets with the columns the printed lists read, from a scratch
// database: the event list's rows (one user's data on every row) and the
// register lists' rows (the user's data and the title on every row), and
// the fixture data the tests and the screens print: a week of events and ten
// customers, some with photos.
#include "platform/Database.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <optional>
#include <vector>

namespace listfixture {

struct EventRow {
    QString dataIni, oraIni, dataFin, oraFin, titolo, luogo, descrizione, colore;
};

struct RegisterRow {
    QString codice, nome, cognome, ragSoc, indirizzo, cap, localita, provincia, note;
    std::optional<QByteArray> picture;  // nullopt: NULL
};

// A PNG of the size, in two colours split down the middle (so stretching
// shows), or a single colour when both are the same.
inline QByteArray Png(int width, int height, QColor left, QColor right) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(right);
    QPainter(&image).fillRect(0, 0, width / 2, height, left);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class ListData {
public:
    ListData() {
        db_.SetDatabaseFile(dir_.filePath("lists.db"));
        ok_ = bool(db_.CreateDatabaseFile());
        ok_ = ok_ && bool(db_.ExecuteScript(
                         "CREATE TABLE EV(N INTEGER PRIMARY KEY, DI, OI, DF, OF, TI, LU, DE, CO);"
                         "CREATE TABLE CF(N INTEGER PRIMARY KEY, CODICE, NOME, COGNOME, RAGSOC, INDIRIZZO, CAP,"
                         " LOCALITA, PROVINCIA, NOTE, PICTURE)"));
    }

    // The event list's columns, the user's on every row; null on a failure.
    orv::RecordSetPtr Events(const std::vector<EventRow>& rows) {
        if (!exec("DELETE FROM EV")) return nullptr;
        for (const EventRow& r : rows)
            if (!exec("INSERT INTO EV(DI, OI, DF, OF, TI, LU, DE, CO) VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
                      {r.dataIni, r.oraIni, r.dataFin, r.oraFin, r.titolo, r.luogo, r.descrizione, r.colore}))
                return nullptr;
        return select(
            "SELECT '100' AS AN02_CODICE, 'Studio Ferri & Co.' AS AN02_RAGSOC,"
            " 'Via Garibaldi 12' AS AN02_INDIRIZZO, '43121' AS AN02_CAP, 'Parma' AS AN02_LOCALITA,"
            " 'PR' AS AN02_PROVINCIA, DI AS EV01_DATAINI_SH, OI AS EV01_ORAINI, DF AS EV01_DATAFIN_SH,"
            " OF AS EV01_ORAFIN, TI AS EV01_TITOLO, LU AS EV01_LUOGO, DE AS EV01_DESCRIZIONE, CO AS EV01_COLORE"
            " FROM EV ORDER BY N");
    }

    // The register lists' columns under the title, the user's data on every row.
    orv::RecordSetPtr Register(const std::vector<RegisterRow>& rows, const QString& title = "Customer list") {
        if (!exec("DELETE FROM CF")) return nullptr;
        for (const RegisterRow& r : rows) {
            const orv::SqlValue picture = r.picture ? orv::SqlValue(orv::Blob{*r.picture}) : orv::SqlValue();
            if (!exec("INSERT INTO CF(CODICE, NOME, COGNOME, RAGSOC, INDIRIZZO, CAP, LOCALITA, PROVINCIA, NOTE,"
                      " PICTURE) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {r.codice, r.nome, r.cognome, r.ragSoc, r.indirizzo, r.cap, r.localita, r.provincia, r.note,
                       picture}))
                return nullptr;
        }
        return select(
            "SELECT CODICE, NOME, COGNOME, RAGSOC, INDIRIZZO, CAP, LOCALITA, PROVINCIA, NOTE, PICTURE,"
            " '100' AS CODUT, 'Studio Ferri & Co.' AS RAGSOCUT, 'Via Garibaldi 12' AS INDUT, '43121' AS CAPUT,"
            " 'Parma' AS LOCUT, 'PR' AS PROUT, ? AS TITOLO FROM CF ORDER BY N",
            {title});
    }

    bool Ok() const { return ok_; }

private:
    bool exec(const QString& sql, const orv::SqlParams& params = {}) {
        ok_ = ok_ && bool(db_.ExecuteSQL(sql, params));
        return ok_;
    }
    orv::RecordSetPtr select(const QString& sql, const orv::SqlParams& params = {}) {
        if (!ok_) return nullptr;
        auto rs = db_.SelectSQL(sql, params);
        ok_ = bool(rs);
        return rs ? *rs : nullptr;
    }

    QTemporaryDir dir_;
    orv::Database db_;
    bool ok_ = false;
};

// A week of events, Monday 13 to Sunday 19 May 2019, some of several lines.
inline std::vector<EventRow> AWeek() {
    return {
        {"2019-05-13", "09:00", "2019-05-13", "10:30", "Weekly planning", "Meeting room", "Agenda for the week",
         "&c4986E7"},
        {"2019-05-13", "14:00", "2019-05-13", "15:00", "Call with Rossi", "Phone", "", "&cE74C3C"},
        {"2019-05-14", "11:00", "2019-05-14", "12:00", "Dentist", "Via Verdi 3", "Bring the X-rays", "&c2ECC71"},
        {"2019-05-15", "08:30", "2019-05-15", "09:00", "Supplier delivery", "Warehouse",
         "Check the invoice\r\nSign the note", "&cF39C12"},
        {"2019-05-15", "16:00", "2019-05-15", "17:30", "Budget review", "Office", "Numbers of April", "&c9B59B6"},
        {"2019-05-16", "10:00", "2019-05-16", "11:00", "Visit Bianchi Srl", "Reggio Emilia", "New catalogue",
         "&c4986E7"},
        {"2019-05-17", "00:00", "2019-05-17", "23:59", "Trade fair", "Bologna", "Whole day", "&c1ABC9C"},
        {"2019-05-18", "09:30", "2019-05-18", "10:00", "Car service", "Garage", "", ""},
        {"2019-05-19", "12:30", "2019-05-19", "15:00", "Family lunch", "Home", "", "&cE67E22"},
    };
}

// Ten customers: photos wide, tall, none (NULL), empty and broken.
inline std::vector<RegisterRow> TenCustomers() {
    const QByteArray wide = Png(160, 40, QColor(0x4986E7), QColor(0xF39C12));
    const QByteArray tall = Png(40, 120, QColor(0x2ECC71), QColor(0x9B59B6));
    return {
        {"C001", "Marco", "Rossi", "Rossi Impianti", "Via Roma 1", "43121", "Parma", "PR", "Pays at 30 days", wide},
        {"C002", "Laura", "Bianchi", "Bianchi Srl", "Via Emilia 45", "42121", "Reggio Emilia", "RE",
         "Call before noon\nAsk for Laura", std::nullopt},
        {"C003", "Giovanni", "Verdi", "", "Piazza Duomo 2", "40121", "Bologna", "BO", "", tall},
        {"C004", "Anna", "Neri", "Neri & Figli", "Via Mazzini 7", "41121", "Modena", "MO", "", QByteArray()},
        {"C005", "Paolo", "Gialli", "Gialli Trasporti", "Strada Statale 9 km 12", "29121", "Piacenza", "PC",
         "Trucks only on Monday", QByteArray("not a picture")},
        {"C006", "Sara", "Conti", "", "Via Cavour 18", "43036", "Fidenza", "PR", "", wide},
        {"C007", "Luca", "Ferrari", "Ferrari Legno", "Via dei Mille 3", "43100", "Parma", "PR", "", std::nullopt},
        {"C008", "Elena", "Galli", "", "Borgo Santo Spirito 5", "43121", "Parma", "PR", "Prefers e-mail", tall},
        {"C009", "Davide", "Costa", "Costa Serramenti", "Via Po 22", "26100", "Cremona", "CR", "", std::nullopt},
        {"C010", "Giulia", "Fontana", "Fontana Design", "Viale Piacenza 4", "43126", "Parma", "PR",
         "Line one\nLine two\nLine three", wide},
    };
}

}  // namespace listfixture

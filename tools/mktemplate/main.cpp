// Builds the template database of the bundle: the schema, the settings row and
// the first super user "SUPER", whose initial password is given at build time
// in the environment (ORVALEN_SUPER_PASSWORD, none by default). The build
// tree keeps only its salted hash, never the password.
//
// mktemplate --hash <hash file>
//     Writes the hash of the environment's password into the file, unless the
//     file already holds a hash of it (so an unchanged password rebuilds nothing).
// mktemplate <schema.sql> <output file> <version> <hash file>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/PasswordHash.h"

namespace {

bool run(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "mktemplate: %s\n", err ? err : "error");
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool insert(sqlite3* db, const std::string& sql, const std::string* values, int n) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "mktemplate: %s\n", sqlite3_errmsg(db));
        return false;
    }
    for (int i = 0; i < n; ++i) sqlite3_bind_text(st, i + 1, values[i].c_str(), -1, SQLITE_TRANSIENT);
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    if (!ok) std::fprintf(stderr, "mktemplate: %s\n", sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return ok;
}

std::string slurp(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string withoutLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The hash file for the password of the environment; the file is replaced
// only when it holds no hash of that password.
int writeHash(const char* path) {
    const char* env = std::getenv("ORVALEN_SUPER_PASSWORD");
    const std::string password = env ? env : "";
    const std::string old = withoutLineEnd(slurp(path));
    std::ifstream exists(path);
    if (exists && (password.empty() ? old.empty() : pwhash::IsProtected(old) && pwhash::Verify(old, password)))
        return 0;
    const std::string hash = password.empty() ? std::string() : pwhash::Hash(password);
    if (!password.empty() && hash.empty()) {
        std::fprintf(stderr, "mktemplate: cannot hash the initial password\n");
        return 1;
    }
    const std::string tmp = std::string(path) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << hash;
        if (!out.flush()) {
            std::fprintf(stderr, "mktemplate: cannot write %s\n", tmp.c_str());
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), path) != 0) {
        std::remove(tmp.c_str());
        std::fprintf(stderr, "mktemplate: cannot write %s\n", path);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--hash") return writeHash(argv[2]);
    if (argc != 5) {
        std::fprintf(stderr, "usage: mktemplate --hash <hash file> | <schema.sql> <output> <version> <hash file>\n");
        return 2;
    }
    const std::string schema = slurp(argv[1]);
    const std::string out = argv[2];
    const std::string version = argv[3];
    const std::string hash = withoutLineEnd(slurp(argv[4]));
    if (!hash.empty() && !pwhash::IsProtected(hash)) {
        std::fprintf(stderr, "mktemplate: %s holds no password hash\n", argv[4]);
        return 1;
    }
    if (schema.empty()) {
        std::fprintf(stderr, "mktemplate: cannot read %s\n", argv[1]);
        return 1;
    }

    // Written beside the output and renamed, so a failed run never leaves half a file.
    const std::string tmp = out + ".tmp";
    std::remove(tmp.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(tmp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "mktemplate: cannot create %s\n", tmp.c_str());
        return 1;
    }
    bool ok = run(db, "BEGIN") && run(db, schema);
    const std::string settings[] = {"1", "1", "SUPER", "", version};
    ok = ok && insert(db,
                      "INSERT INTO ST01_SETTINGS (ST01_ID, ST01_PASSREQ, ST01_PASSUSER, ST01_PASSUSPASS, "
                      "ST01_DBVERSION) VALUES (?, ?, ?, ?, ?)",
                      settings, 5);
    // The super user as the users window's insert leaves a row, with a name and a login.
    const std::string super[] = {"SUPER", "SUPER", hash, "True", hash.empty() ? "False" : "True", "0", "&c247FF4"};
    ok = ok && insert(db,
                      "INSERT INTO AN02_UTENTI (AN02_CODICE, AN02_PIVA, AN02_COGNOME, AN02_NOME, "
                      "AN02_CODICEFISCALE, AN02_INDIRIZZO, AN02_CAP, AN02_LOCALITA, AN02_PROVINCIA, AN02_TELEFONO, "
                      "AN02_FAX, AN02_TELINTERNO, AN02_CELLULARE, AN02_EMAIL, AN02_URL, AN02_NOTE, AN02_IMAGE, "
                      "AN02_ACC_EMAIL, AN02_ACC_NOME, AN02_SMTP_NOME, AN02_AUTH_USER, AN02_AUTH_PASS, "
                      "AN02_RAGSOC, AN02_USERNAME, AN02_PASSWORD, AN02_FLGADMIN, AN02_FLGPSWOBB, AN02_TIPOANAG, "
                      "AN02_COLORE) VALUES ('', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', "
                      "'', '', '', '', '', ?, ?, ?, ?, ?, ?, ?)",
                      super, 7);
    ok = ok && run(db, "COMMIT");
    sqlite3_close(db);
    if (!ok || std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::remove(tmp.c_str());
        std::fprintf(stderr, "mktemplate: could not write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

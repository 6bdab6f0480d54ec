#include "demo/demo_general_structures.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "error/zut_error.h"
#include "db/oracle_dataset.h"
#include "db/oracle_query.h"
#include "db/oracle_session.h"
#include "demo/demo_settings_files.h"
#include "dbf/txbase.h"

namespace zut::db::demo {
namespace {

// One column line of a structure file.
struct Column {
    const char* name;
    bool update;
    const char* type;  // the structure's type word
    int length;
    int decimals;
    const char* masterColumn;
    const char* masterTable;
};

struct Structure {
    const char* name;  // the file's name without ".str", which scripts use
    const char* table;
    const char* key;        // the KLJUC value, or empty
    const char* numbering;  // the AUTO value: the column, a space, the statement
    std::vector<Column> columns;
};

// Within 100 characters each: the reader keeps no more of a header value.
const std::vector<Structure>& structures() {
    static const std::vector<Structure> kStructures = {
        {"KR031ORG",
         "VORK.KR031ORG",
         "CODE_031 VARCHAR2",
         "SIFRA031 select nvl(max(sifra031),0)+1 naslednji from vork.kr031org",
         {
             // The id goes along, so that this DBF maps a source id to its code for the tables
             // that refer to a department.
             {"SIFRA031", false, "INTEGER", 10, 0, "", ""},
             {"CODE_031", false, "VARCHAR2", 10, 0, "", ""},
             {"DESC_031", true, "VARCHAR2", 60, 0, "", ""},
             {"STAT_031", true, "CHAR", 1, 0, "", ""},
         }},
        {"DEMO_SIFRANT",
         "VORK.DEMO_SIFRANT",
         "CODE VARCHAR2",
         "ID begin:naslednji:=   vork.getSequence('DEMO_SIFRANT');end;",
         {
             {"CODE", false, "VARCHAR2", 10, 0, "", ""},
             {"NAZIV", true, "VARCHAR2", 60, 0, "", ""},
             {"CENA", true, "NUMBER", 13, 2, "", ""},
             {"DATUM", true, "DATE", 19, 0, "", ""},
             {"OPIS", true, "MEMO", 10, 0, "", ""},
         }},
        {"DEMO_ODDELEK_OSEBA",
         "VORK.DEMO_ODDELEK_OSEBA",
         "CODE VARCHAR2",
         "ID select vork.demo_oseba_seq.nextval naslednji from dual",
         {
             {"SIFRA031", true, "INTEGER", 10, 0, "CODE_031", "KR031ORG"},
             {"CODE", false, "VARCHAR2", 10, 0, "", ""},
             {"NAME", true, "VARCHAR2", 60, 0, "", ""},
         }},
    };
    return kStructures;
}

std::string structureText(const Structure& s) {
    std::string text = std::string("TABELA=") + s.table + "\r\n";
    if (*s.key != '\0') {
        text += std::string("KLJUC=") + s.key + "\r\n";
    }
    if (*s.numbering != '\0') {
        text += std::string("AUTO=") + s.numbering + "\r\n";
    }
    text += "STRUKTURA\r\n";
    for (const Column& c : s.columns) {
        text += std::string(c.name) + "," + (c.update ? "U" : "") + "," + c.type + "," +
                std::to_string(c.length) + "," +
                (c.decimals > 0 ? std::to_string(c.decimals) : std::string()) + ",," +
                c.masterColumn + "," + c.masterTable + "\r\n";
    }
    return text;
}

// Every value travels as text: the structure's length already holds a number's sign and
// decimal point, and a date's 19 characters; a large text goes into the memo file.
std::vector<std::string> dbfFields(const Structure& s) {
    std::vector<std::string> fields = {"POPRAVI=C1"};
    for (const Column& c : s.columns) {
        const std::string type = c.type;
        const bool memo = type == "MEMO" || type == "CLOB";
        fields.push_back(std::string(c.name) + "=" +
                         (memo ? std::string("M10") : "C" + std::to_string(c.length)));
    }
    return fields;
}

// KR031ORG is exported for its ids and codes only: refreshing it too would bring CILJ the
// departments it lacks, and the people of those departments would no longer be skipped. The
// first line must be the CONNECT: the start-up logs on with it.
constexpr const char* kGeneralScriptText =
    "CONNECT VORK TORAK51 XXXXXS\r\n"
    "PREPARE KR031ORG,DEMO_SIFRANT,DEMO_ODDELEK_OSEBA\r\n"
    "CONNECT VORK TORAK51 XXXXXD\r\n"
    "REFRESH DEMO_SIFRANT,DEMO_ODDELEK_OSEBA\r\n";

}  // namespace

void writeGeneralStructures(const std::string& workDirectory) {
    const std::filesystem::path root(workDirectory);
    for (const Structure& s : structures()) {
        writeWindows1250File((root / (std::string(s.name) + ".str")).string(), structureText(s));
        const std::string path = (root / (std::string(s.name) + ".DBF")).string();
        dbf::TXBase table;
        if (!table.DBFCreate(path, dbfFields(s))) {
            throw ZutError(ErrorKind::InputOutput, "cannot create the DBF " + path);
        }
    }
}

void writeGeneralScript(const std::string& directory) {
    writeWindows1250File((std::filesystem::path(directory) / kGeneralScript).string(),
                         kGeneralScriptText);
}

void createPersonSequence(const std::shared_ptr<Backend>& backend, const std::string& alias,
                          const Installation& installation) {
    TOracleSession session(backend);
    session.SetLogonDatabase(alias);
    session.SetLogonUsername(installation.vorkUser);
    session.SetLogonPassword(installation.vorkPassword);
    session.LogOn();
    const std::string schema = installation.vorkUser + ".";
    TOracleDataSet highest(session);
    highest.SetSQL("select nvl(max(id),0)+1 from " + schema + "demo_oddelek_oseba");
    highest.Open();
    const std::string start = highest.Field(0).AsString();
    highest.Close();
    TOracleQuery create(session);
    create.SetSQL("create sequence " + schema + kPersonSequence + " start with " + start);
    create.Execute();
    session.Commit();
}

}  // namespace zut::db::demo

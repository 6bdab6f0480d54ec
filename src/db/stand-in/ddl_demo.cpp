// The demo's general tables: what a structure file describes besides the fixed families. The
// code list has every kind of value a general transfer carries (text with Slovenian letters,
// a decimal, a date, a CLOB); the people of a department refer to KR031ORG by its id, so that
// their import has a master reference to translate.
#include "db/stand-in/stand_in_ddl.h"

namespace zut::db::standin {

std::vector<std::string> demoTables() {
    return {
        "create table vork.demo_sifrant ("
        " id number(10) not null primary key,"
        " code varchar2(10) not null,"
        " naziv varchar2(60) not null,"
        " cena number(12,2),"
        " datum date,"
        " opis clob,"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.demo_oddelek_oseba ("
        " id number(10) not null primary key,"
        " sifra031 number(10),"
        " code varchar2(10) not null,"
        " name varchar2(60) not null,"
        " datumipl date,"
        " user_ipl varchar2(10))",
    };
}

}  // namespace zut::db::standin

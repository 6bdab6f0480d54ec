// Common code lists: a list's header is found by its code SIFRA000, its values by the list's
// code and the value's key. Inactive values may share a key with an active one, so the key is
// not unique; the value's id ID___000 is.
#include "db/stand-in/stand_in_ddl.h"

namespace zut::db::standin {

std::vector<std::string> codeListTables() {
    return {
        "create table vork.ka000hed ("
        " sifra000 varchar2(10) not null primary key,"
        " dol__000 number(4),"
        " desc_000 varchar2(60) not null,"
        " type_000 char(1),"
        " prod1000 varchar2(20),"
        " prod2000 varchar2(20),"
        " prod3000 varchar2(20),"
        " prod4000 varchar2(20),"
        " stat_000 char(1),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.kg000ss0 ("
        " id___000 number(10) not null primary key,"
        " sifra000 varchar2(10) not null,"
        " kljuc000 varchar2(20) not null,"
        " opis_000 varchar2(100) not null,"
        " opis1000 varchar2(100),"
        " stat_000 char(1),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        // The refresh finds a value by its list and its key without trailing blanks: an index
        // on that very expression spares it a search of the whole table for every value.
        "create index vork.kg000ss0_kljuc on kg000ss0 (sifra000, rtrim(kljuc000))",
    };
}

}  // namespace zut::db::standin

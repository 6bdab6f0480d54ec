// The schema PELKOR beside VORK: ZUT transfers nothing of it, but an installation has one, so
// that its user can log on and its name can be substituted; one small table of people.
#include "db/stand-in/stand_in_ddl.h"

namespace zut::db::standin {

std::vector<std::string> pelkorTables() {
    return {
        "create table pelkor.pe001ose ("
        " sifra001 number(10) not null primary key,"
        " code_001 varchar2(10) not null,"
        " name_001 varchar2(60) not null,"
        " stat_001 char(1),"
        " datumipl date,"
        " user_ipl varchar2(10))",
    };
}

}  // namespace zut::db::standin

// Parameters: a parameter KA007PAR is known by its class and attribute, its values PR107PAR
// carry the parameter's class and attribute again, and a value may have an extended value
// PR207EXT. Every value depends on something (DEPEN107, '0000' for the default).
#include "db/stand-in/stand_in_ddl.h"

namespace zut::db::standin {

std::vector<std::string> parameterTables() {
    return {
        "create table vork.ka007par ("
        " sifra007 number(10) not null primary key,"
        " app__007 varchar2(10),"
        " class007 varchar2(30) not null,"
        " attr_007 varchar2(30) not null,"
        " desc_007 varchar2(100) not null,"
        " depen007 varchar2(10),"
        " pcode007 varchar2(20),"
        " descl007 varchar2(250),"
        " stat_007 char(1),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.pr107par ("
        " sifra107 number(10) not null primary key,"
        " sifra007 number(10) not null,"
        " app__007 varchar2(10),"
        " class007 varchar2(30),"
        " attr_007 varchar2(30),"
        " depen107 varchar2(10) not null,"
        " wksid107 varchar2(30),"
        " sifrax31 number(10),"
        " userdef1 varchar2(30),"
        " val1_107 varchar2(250),"
        " tip__x31 varchar2(10),"
        " stat_107 char(1),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.pr207ext ("
        " sifra207 number(10) not null primary key,"
        " sifra107 number(10) not null,"
        " val1_207 varchar2(2000),"
        " stat_207 char(1),"
        " datumipl date,"
        " user_ipl varchar2(10))",
    };
}

}  // namespace zut::db::standin

// Print forms: the form KA900REP is found by its description, its fields KA901RAT by the form
// and their order number, its fixed texts KA902RPR by the form and their description.
#include "db/stand-in/stand_in_ddl.h"

namespace zut::db::standin {

std::vector<std::string> printFormTables() {
    return {
        "create table vork.ka900rep ("
        " sifra900 number(10) not null primary key,"
        " desc_900 varchar2(60) not null,"
        " left_900 number(6),"
        " top_900 number(6),"
        " relx_900 number(6),"
        " rely_900 number(6),"
        " sifrax03 number(10),"
        " code_900 varchar2(20),"
        " class900 varchar2(30),"
        " name_900 varchar2(60),"
        " activ900 char(1),"
        " name2900 varchar2(60),"
        " param900 varchar2(250),"
        " stat_900 char(1),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.ka901rat ("
        " sifra901 number(10) not null primary key,"
        " sifra900 number(10) not null,"
        " desc_901 varchar2(60),"
        " type_901 char(1),"
        " axisx901 number(6),"
        " axisy901 number(6),"
        " leng_901 number(6),"
        " pict_901 varchar2(30),"
        " font_901 varchar2(40),"
        " cond_901 varchar2(250),"
        " ordin901 number(6) not null,"
        " stat_901 char(1),"
        " deflt901 varchar2(60),"
        " info901 varchar2(250),"
        " ratid901 varchar2(30),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.ka902rpr ("
        " sifra902 number(10) not null primary key,"
        " sifra900 number(10) not null,"
        " desc_902 varchar2(60) not null,"
        " init_902 varchar2(250),"
        " left_902 number(6),"
        " top__902 number(6),"
        " relx_902 number(6),"
        " rely_902 number(6),"
        " stat_902 char(1),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        // A form's fields and texts are found by the form and their order number or
        // description.
        "create index vork.ka901rat_ordin on ka901rat (sifra900, ordin901)",
        "create index vork.ka902rpr_desc on ka902rpr (sifra900, desc_902)",
    };
}

}  // namespace zut::db::standin

// Medical-data analyses: an analysis PR908CXR evaluates one item of KA055HC0 (a groups table)
// and is described by an XML document of I_XML_X03. The analysis has no CODE_055 of its own:
// its DBF file gets that field from the joined item.
#include "db/stand-in/stand_in_ddl.h"

namespace zut::db::standin {

std::vector<std::string> analysisTables() {
    return {
        "create table vork.i_xml_x03 ("
        " sifrax03 number(10) not null primary key,"
        " type_x03 varchar2(10),"
        " xml__003 clob,"
        " stat_x03 char(1),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.pr908cxr ("
        " sifra908 number(10) not null primary key,"
        " sifrd908 number(10),"
        " sifra055 number(10) not null,"
        " sifrax03 number(10),"
        " desc_908 varchar2(100) not null,"
        " type_908 varchar2(10),"
        " filtr908 varchar2(250),"
        " date_908 date,"
        " stat_908 char(1),"
        " datumipl date,"
        " user_ipl varchar2(10),"
        " code_908 varchar2(10))",

        // The refresh finds an analysis by its code: an index spares it a search of the whole
        // table for every analysis of the file.
        "create index vork.pr908cxr_code on pr908cxr (code_908)",
    };
}

}  // namespace zut::db::standin

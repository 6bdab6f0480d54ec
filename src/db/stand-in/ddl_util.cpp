// The utility schema OLMA_UTIL, once per database. OLMA_ZUT grows by one row per refresh and
// has no key of its own; an installation is known by the logon user that stands for it.
#include "db/stand-in/stand_in_ddl.h"

namespace zut::db::standin {

std::vector<std::string> utilTables() {
    return {
        "create table olma_util.olma_zut ("
        " datumzut date not null,"
        " user_zut varchar2(30),"
        " vrstazut varchar2(60) not null,"
        " napakezut char(1),"
        " izvajazut number(10))",

        "create table olma_util.olma_instalations ("
        " username varchar2(30) not null primary key,"
        " instance varchar2(30),"
        " user_vork varchar2(30) not null,"
        " pass_vork varchar2(30),"
        " user_pelkor varchar2(30),"
        " pass_pelkor varchar2(30),"
        " userindex number(4))",

        // What Oracle's dba_rollback_segs tells of a segment, for activateLARGERB.
        "create table olma_util.zut_rollback_segment ("
        " segment_name varchar2(30) not null primary key,"
        " status varchar2(8) not null)",
    };
}

}  // namespace zut::db::standin

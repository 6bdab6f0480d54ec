#!/usr/bin/python3
"""Prints what python3-dbfread reads from a DBF table, so a C++ test can compare it.

Usage: read_with_dbfread.py TABLE

The table is read as Windows-1250 text. Output is UTF-8, one fact per line, tab-separated:

  header   record count in the header, version byte
  field    name, type letter, length, decimals          (one line per field)
  live     the values of a live record                   (file order)
  deleted  the values of a deleted record                (file order)

Values: text as read, with backslash, tab, CR and LF written as \\ \t \r \n; numbers with
as many decimals as their field has; dates as YYYYMMDD; logicals as T or F; a value the
reader finds empty (None) as nothing.
"""

import datetime
import sys

from dbfread import DBF


def text_of(value, field):
    if value is None:
        return ""
    if isinstance(value, bool):
        return "T" if value else "F"
    if isinstance(value, datetime.date):
        return value.strftime("%Y%m%d")
    if isinstance(value, float):
        return "{:.{}f}".format(value, field.decimal_count)
    text = str(value)
    for plain, escaped in (("\\", "\\\\"), ("\t", "\\t"), ("\r", "\\r"), ("\n", "\\n")):
        text = text.replace(plain, escaped)
    return text


def main():
    table = DBF(sys.argv[1], encoding="cp1250", char_decode_errors="strict")
    out = sys.stdout
    out.write("header\t{}\t{}\n".format(table.header.numrecords, table.header.dbversion))
    for field in table.fields:
        out.write("field\t{}\t{}\t{}\t{}\n".format(
            field.name, field.type, field.length, field.decimal_count))
    for kind, records in (("live", table), ("deleted", table.deleted)):
        for record in records:
            values = [text_of(record[f.name], f) for f in table.fields]
            out.write("\t".join([kind] + values) + "\n")


if __name__ == "__main__":
    sys.stdout.reconfigure(encoding="utf-8", newline="\n")
    main()

#!/usr/bin/python3
"""Writes a dBASE III table with python3-dbf, so a C++ test can read what another writer made.

Usage: write_with_dbf.py TABLE FIELDS ROW...

FIELDS is python-dbf's field list ("NAZIV C(40); CENA N(12,2); DATUM D; AKTIVEN L; OPIS M").
Each ROW is one argument: "live" or "deleted", then the values in field order, tab-separated,
as UTF-8 text. Numbers are decimal text, dates YYYYMMDD, logicals T or F; an empty value
is written as python-dbf writes None. Text is stored as Windows-1250.
"""

import datetime
import decimal
import sys

import dbf


def value_of(text, field_type):
    if text == "":
        return None
    if field_type == "N":
        return decimal.Decimal(text)
    if field_type == "D":
        return datetime.date(int(text[0:4]), int(text[4:6]), int(text[6:8]))
    if field_type == "L":
        return text == "T"
    return text


def main():
    path, fields, rows = sys.argv[1], sys.argv[2], sys.argv[3:]
    table = dbf.Table(path, fields, codepage="cp1250", dbf_type="db3")
    types = [field.strip().split()[1][0].upper() for field in fields.split(";")]
    with table.open(dbf.READ_WRITE):
        for row in rows:
            kind, *texts = row.split("\t")
            table.append(tuple(value_of(t, ft) for t, ft in zip(texts, types)))
            if kind == "deleted":
                dbf.delete(table[-1])


if __name__ == "__main__":
    main()

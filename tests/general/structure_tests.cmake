# filled by the structure work

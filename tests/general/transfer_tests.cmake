# filled by the transfer work

#include "report/run_report.h"

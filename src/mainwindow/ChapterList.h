#pragma once
#include <QtGlobal>

class TDm_Sqlite;

// The status line's total: every chapter's question count added up over the
// whole question tree (chapters of codes without questions add nothing).
qint64 totalQuestionCount(TDm_Sqlite &dm);

// Rebuilds tbl_temp_threetree with the chapters below one question-tree node:
// "第N章" in ORDERNUMBER order, each with its question count, and re-opens the
// chapter list query on it. Emptying and filling the list is one transaction;
// a failing statement rolls it back and is thrown on (DbError).
void buildChapterList(TDm_Sqlite &dm, qint64 nodeTreeId);

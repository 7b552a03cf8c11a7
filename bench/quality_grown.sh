#!/usr/bin/env bash
# Extraction quality with a thesaurus grown from the gold keyphrases of the other documents of the
# same set, by K-fold cross-validation: for each fold, the gold keyphrases of the documents outside
# it go into keyphrase_table (their words into keyword_table), `korvel thesaurus recalc` sets the
# weights, and the documents of the fold are extracted against that thesaurus.
#
#   bench/quality_grown.sh EVAL_SET_DIR [FOLDS] [-- KORVEL_EXTRACT_OPTIONS...]      (default 5 folds)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/folds.sh" "$@"


# Split the documents into folds and write, for each fold, the SQL of its thesaurus.
python3 - "$SET" "$WORK" "$FOLDS" <<'PY'
import os, sys
set_dir, work, folds = sys.argv[1], sys.argv[2], int(sys.argv[3])
ids = sorted(name[:-4] for name in os.listdir(os.path.join(set_dir, 'docs')) if name.endswith('.txt'))
def gold(doc):
    phrases = []
    for line in open(os.path.join(set_dir, 'keys', doc + '.key'), encoding='utf-8', errors='replace'):
        phrases += [p.strip() for p in line.split(' | ') if p.strip()]
    return phrases
def quote(text): return "'" + text.replace("'", "''") + "'"
for fold in range(folds):
    inside = ids[fold::folds]
    os.makedirs(os.path.join(work, f'fold{fold}', 'docs'))
    for doc in inside:
        os.link(os.path.join(set_dir, 'docs', doc + '.txt'), os.path.join(work, f'fold{fold}', 'docs', doc + '.txt'))
    phrases, words = {}, {}
    for doc in ids:
        if doc in set(inside): continue
        for phrase in gold(doc):
            phrases.setdefault(phrase.lower(), phrase)
            for word in phrase.split(' '): words.setdefault(word.lower(), word)
    with open(os.path.join(work, f'fold{fold}', 'thesaurus.sql'), 'w', encoding='utf-8') as sql:
        sql.write('begin;\n')
        for word in words.values(): sql.write(f'insert into keyword_table values ({quote(word)}, 0);\n')
        for phrase in phrases.values(): sql.write(f"insert into keyphrase_table values ({quote(phrase)}, 0, 's');\n")
        sql.write('commit;\n')
PY

for ((fold = 0; fold < FOLDS; fold++)); do
  dir=$WORK/fold$fold
  fold_thesaurus "$fold"
  sqlite3 "$dir/thesaurus.sqlite" <"$dir/thesaurus.sql"
  "$KORVEL" thesaurus recalc --dsn "Fold$fold" >/dev/null
  "$KORVEL" extract --dsn "Fold$fold" "${EXTRACT_OPTIONS[@]}" "$dir/docs" >/dev/null
  collect_predictions "$dir/docs"
done
python3 "$SET/../score.py" "$WORK/pred" "$SET/keys"

# Sourced by the scripts that train the shipped ranking model or measure it: the public keyphrase
# sets it learns from, as folders under the development data (../shared/eval), each set's
# documents and the key files it is scored against. Inspec counts its uncontrolled index terms, as
# published Inspec figures do.
RANKING_SETS=(
  inspec-train keys-uncontrolled
  semeval2010-train keys
  kpcrowd-train keys
  semeval2017-train keys
)

# ranking_set_folders EVAL_DIR [LEFT_OUT]: the DOCS_DIR KEYS_DIR pairs korvel train takes, one a
# line, of every set but LEFT_OUT.
ranking_set_folders() {
  local i
  for ((i = 0; i < ${#RANKING_SETS[@]}; i += 2)); do
    [ "${RANKING_SETS[i]}" = "${2:-}" ] && continue
    printf '%s\n%s\n' "$1/${RANKING_SETS[i]}/docs" "$1/${RANKING_SETS[i]}/${RANKING_SETS[i + 1]}"
  done
}

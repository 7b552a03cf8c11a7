// The npm peer of the speed comparison: the keywords of every .txt document of a folder by the
// keyword-extractor package (stop words removed), ranked by how often they occur; prints the ten
// most frequent of each document. Run by bench/npm_peer.sh, which installs the package.
"use strict";
const fs = require("fs");
const path = require("path");
const extractor = require("keyword-extractor");

const folder = process.argv[2];
const lines = [];
for (const name of fs.readdirSync(folder).sort()) {
  if (!name.endsWith(".txt")) continue;
  const text = fs.readFileSync(path.join(folder, name), "utf8");
  const counts = new Map();
  for (const word of extractor.extract(text, {
    language: "english",
    remove_digits: true,
    return_changed_case: true,
    remove_duplicates: false,
  }))
    counts.set(word, (counts.get(word) || 0) + 1);
  const best = [...counts].sort((a, b) => b[1] - a[1]).slice(0, 10);
  lines.push(name, ...best.map(([word, count]) => `  ${count}  ${word}`));
}
process.stdout.write(lines.join("\n") + "\n");

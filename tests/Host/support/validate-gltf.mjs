// Runs the Khronos glTF-Validator (the npm package gltf-validator, pinned in
// the project's package-lock.json) on each file named on the command line
// and prints one JSON line per file:
//
//   {"file": "...", "errors": 0, "warnings": 0, "infos": 2, "hints": 0, "messages": ["..."]}
//
// messages holds "SEVERITY CODE pointer: message" for each issue that is an
// error or a warning. Exits 0 when every file was read, whatever it holds;
// 2 when a file cannot be read or the validator fails.
//
//   node tests/Host/support/validate-gltf.mjs product.glb
import { readFile } from "node:fs/promises";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
const validator = createRequire(path.join(root, "package.json"))("gltf-validator");
const severities = ["ERROR", "WARNING", "INFO", "HINT"];

let status = 0;
for (const file of process.argv.slice(2)) {
  try {
    const report = await validator.validateBytes(new Uint8Array(await readFile(file)), {
      uri: path.basename(file),
      maxIssues: 0,
      externalResourceFunction: (uri) => Promise.reject(new Error(`external resource ${uri} is not allowed`)),
    });
    const issues = report.issues;
    const messages = issues.messages
      .filter((issue) => issue.severity <= 1)
      .map((issue) => `${severities[issue.severity]} ${issue.code} ${issue.pointer ?? ""}: ${issue.message}`);
    console.log(JSON.stringify({
      file,
      errors: issues.numErrors,
      warnings: issues.numWarnings,
      infos: issues.numInfos,
      hints: issues.numHints,
      messages,
    }));
  } catch (error) {
    console.error(`${file}: ${error.message ?? error}`);
    status = 2;
  }
}
process.exit(status);

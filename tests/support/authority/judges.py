"""The outside programs that decide whether a document is valid and whether its signature holds."""

import subprocess
import tempfile
from pathlib import Path


class Judges:
    def __init__(self, schemas, certificates):
        self._schemas = {path.name.lower(): path for path in schemas.glob("*.xsd")}
        self._certificates = certificates
        if not self._schemas:
            raise SystemExit(f"no schemas in {schemas}")

    def has_schema(self, name):
        return name.lower() in self._schemas

    def schema_error(self, name, documents):
        """xmllint's first complaint, or None. What the schema folder has no file for passes."""
        if not self.has_schema(name):
            return None
        result = _run(["xmllint", "--noout", "--nonet", "--quiet", "--schema", self._schemas[name.lower()]], documents)
        return result.stderr.decode(errors="replace").partition("\n")[0] if result.returncode else None

    def verified(self, element, documents):
        """For each document, whether a certificate of our hierarchy signed it."""
        command = ["xmlsec1", "--verify", "--enabled-key-data", "x509", "--id-attr:Id", element]
        command += ["--trusted-pem", (self._certificates / "root.pem").resolve()]
        command += ["--untrusted-pem", (self._certificates / "intermediate.pem").resolve()]
        if _run(command, documents).returncode == 0:
            return [True] * len(documents)
        return [_run(command, [document]).returncode == 0 for document in documents]


def _run(command, documents):
    with tempfile.TemporaryDirectory(prefix="authority-") as folder:
        files = [Path(folder, f"{index}.xml") for index in range(len(documents))]
        for file, document in zip(files, documents):
            file.write_bytes(document.encode())
        result = subprocess.run(command + files, capture_output=True, check=False)
        result.stderr = result.stderr.replace(f"{folder}/".encode(), b"")
        return result

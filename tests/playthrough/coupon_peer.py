"""The local HTTPS coupon peer of the play-throughs: test certificates, a fresh key, the peer serving
its folder's answers, and the settings that point the game at it."""
import base64
import json
import os
import pathlib
import subprocess
import sys

FIXTURES = pathlib.Path(__file__).resolve().parents[1] / "fixtures" / "http"
API = "/api/corvinths"


def make_certificates(out):
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    steps = [["openssl", "req", "-x509", *ec, "-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=Test CA"],
             ["openssl", "req", *ec, "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=localhost"]]
    for s in steps:
        subprocess.run(s, cwd=out, check=True, capture_output=True)
    (out / "ext.cnf").write_text("subjectAltName=DNS:localhost\nbasicConstraints=CA:FALSE\n")
    subprocess.run(["openssl", "x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                    "-out", "server.pem", "-days", "2", "-extfile", "ext.cnf"], cwd=out, check=True, capture_output=True)


def start(out, peer, answers):
    """Starts the peer on `peer` (a folder) answering `answers`; returns (process, key file, settings file)."""
    make_certificates(out)
    key_file = out / "coupon.key"
    key_file.write_text(base64.b64encode(os.urandom(32)).decode() + "\n")
    key_file.chmod(0o600)
    (peer / "answers.json").write_text(json.dumps(answers))
    server = subprocess.Popen([sys.executable, str(FIXTURES / "coupon_server.py"), str(peer), str(out / "server.pem"),
                               str(out / "server.key"), str(key_file)], stdout=subprocess.PIPE, text=True)
    port = int(server.stdout.readline())
    settings = {"HTTP": {"CA_FILE": str(out / "ca.pem")},
                "COUPON": {"SERVICE_HOST": f"https://localhost:{port}", "KEY_FILE": str(key_file)}}
    (out / "settings.json").write_text(json.dumps(settings))
    return server, key_file, out / "settings.json"


def received(peer):
    path = peer / "received.jsonl"
    return [json.loads(l) for l in path.read_text().splitlines()] if path.exists() else []

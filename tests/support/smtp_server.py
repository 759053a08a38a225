#!/usr/bin/python3
"""A throw-away SMTP server for the tests, on 127.0.0.1 and a free port.

Usage: smtp_server.py MODE OUTDIR [--cert FILE --key FILE] [--user U --password P]
                      [--stall data|quit]
MODE is plain, starttls or tls (implicit TLS). Each message that arrives is
written to OUTDIR as one JSON file. With --stall the server never answers the
end of a message's data (data) or QUIT (quit). The first line on stdout is the
port; the server runs until stdin closes or it is killed.
"""
import argparse
import asyncio
import base64
import json
import logging
import os
import socket
import ssl
import sys
import threading
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Recorder:
    def __init__(self, outdir, stall=None):
        self.outdir = outdir
        self.stall = stall
        self.count = 0
        self.lock = threading.Lock()

    async def handle_QUIT(self, server, session, envelope):
        if self.stall == "quit":
            await asyncio.Event().wait()
        return "221 Bye"

    # A recipient whose mailbox starts with "refused" is turned away, as a
    # server does with a mailbox it does not know.
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower().startswith("refused"):
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        with self.lock:
            self.count += 1
            n = self.count
            while os.path.exists(os.path.join(self.outdir, "msg%04d.json" % n)):
                n += 1
            self.count = n
        login = session.auth_data if session.authenticated else None
        if isinstance(login, LoginPassword):
            login = login.login
        record = {
            "from": envelope.mail_from,
            "to": list(envelope.rcpt_tos),
            "tls": session.ssl is not None
                   or server.transport.get_extra_info("ssl_object") is not None,
            "login": login.decode("utf-8", "replace") if isinstance(login, bytes) else "",
            "data": base64.b64encode(envelope.original_content or b"").decode("ascii"),
        }
        # Written under a temporary name, then renamed, so a reader never sees half a file.
        tmp = os.path.join(self.outdir, ".msg%04d.tmp" % n)
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(record, f)
        os.replace(tmp, os.path.join(self.outdir, "msg%04d.json" % n))
        if self.stall == "data":
            await asyncio.Event().wait()
        return "250 OK"


def make_authenticator(user, password):
    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login == user.encode() and auth_data.password == password.encode())
        return AuthResult(success=ok, handled=False, auth_data=auth_data if ok else None)
    return authenticate


class TlsController(Controller):
    # The stock start-up probe wraps its client socket in the server's own context,
    # which cannot verify; probe with a client context that trusts anything.
    def _trigger_server(self):
        ctx = ssl.create_default_context()
        ctx.check_hostname = False
        ctx.verify_mode = ssl.CERT_NONE
        with socket.create_connection((self.hostname, self.port), 1.0) as raw:
            with ctx.wrap_socket(raw) as s:
                s.recv(1024)


def main():
    # aiosmtpd warns about AUTH without TLS, which the plain mode offers on purpose.
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    ap = argparse.ArgumentParser()
    ap.add_argument("mode", choices=["plain", "starttls", "tls"])
    ap.add_argument("outdir")
    ap.add_argument("--cert")
    ap.add_argument("--key")
    ap.add_argument("--user")
    ap.add_argument("--password")
    ap.add_argument("--stall", choices=["data", "quit"])
    args = ap.parse_args()

    context = None
    if args.mode != "plain":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)

    kwargs = {}
    if args.user is not None:
        kwargs["authenticator"] = make_authenticator(args.user, args.password or "")
        kwargs["auth_required"] = True
        # Over a plain server AUTH is offered in the clear on purpose: the client
        # must refuse to use it.
        kwargs["auth_require_tls"] = args.mode == "starttls"
    if args.mode == "starttls":
        kwargs["tls_context"] = context
        kwargs["require_starttls"] = True

    handler = Recorder(args.outdir, args.stall)
    controller = None
    for _ in range(20):
        port = free_port()
        cls = TlsController if args.mode == "tls" else Controller
        controller = cls(handler, hostname="127.0.0.1", port=port,
                         ssl_context=context if args.mode == "tls" else None, **kwargs)
        try:
            controller.start()
            break
        except OSError:
            controller = None
    if controller is None:
        print("no free port", file=sys.stderr)
        return 1

    print(port, flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())

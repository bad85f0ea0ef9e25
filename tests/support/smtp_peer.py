#!/usr/bin/python3
"""An SMTP server for the tests (aiosmtpd), on 127.0.0.1 at a free port.

Prints "PORT <n>" on stdout once it listens and runs until it is killed. Every message it accepts
becomes one JSON file in the spool folder (message-0001.json, ...): the envelope, the raw data
(base64) and what Python's e-mail parser reads from it. Every login attempt, accepted or not,
becomes one line of auth.jsonl in the same folder.
"""

import argparse
import base64
import json
import logging
import os
import ssl
import threading
from email import message_from_bytes, policy

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


class PeerController(Controller):
    """A controller that may bind port 0: the real port is read before the first connection."""

    def _trigger_server(self):
        self.port = self.server.sockets[0].getsockname()[1]
        super()._trigger_server()


class Handler:
    def __init__(self, spool, refused):
        self.spool = spool
        self.refused = {r.lower() for r in refused}
        self.count = 0
        self.lock = threading.Lock()

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.refused:
            return "550 5.1.1 <%s>: Recipient address rejected: User unknown" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        data = envelope.original_content or envelope.content
        if isinstance(data, str):
            data = data.encode("utf-8", "surrogateescape")
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "data": base64.b64encode(data).decode("ascii"),
        }
        record.update(parsed(data))
        with self.lock:
            self.count += 1
            name = os.path.join(self.spool, "message-%04d.json" % self.count)
        # Written aside and renamed, so that a reader never sees half a file.
        with open(name + ".part", "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        os.replace(name + ".part", name)
        return "250 2.0.0 Message accepted for delivery"


def parsed(data):
    """What a modern reader sees: subject, text, attachments and any defects it noticed."""
    try:
        msg = message_from_bytes(data, policy=policy.default)
        defects = []
        for part in msg.walk():
            defects += ["%s: %s" % (type(d).__name__, d) for d in part.defects]
            for name, value in part.items():
                defects += ["%s: %s: %s" % (name, type(d).__name__, d) for d in getattr(value, "defects", ())]
        body = msg.get_body(preferencelist=("plain",))
        attachments = []
        for part in msg.iter_attachments():
            attachments.append({
                "filename": part.get_filename(),
                "content_type": part.get_content_type(),
                "data": base64.b64encode(part.get_payload(decode=True) or b"").decode("ascii"),
            })
        return {
            "subject": str(msg.get("subject", "")),
            "from_header": str(msg.get("from", "")),
            "header_names": list(msg.keys()),
            "body": body.get_content() if body is not None else None,
            "attachments": attachments,
            "defects": defects,
        }
    except Exception as e:  # the raw data is still kept; the test sees why parsing failed
        return {"parse_error": repr(e)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tls", choices=("implicit", "starttls", "none"), required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--refuse", action="append", default=[])
    parser.add_argument("--spool", required=True)
    args = parser.parse_args()

    logging.basicConfig(filename=os.path.join(args.spool, "server.log"), level=logging.INFO)
    auth_log = os.path.join(args.spool, "auth.jsonl")
    auth_lock = threading.Lock()

    def authenticator(server, session, envelope, mechanism, auth_data):
        login = auth_data.login.decode("utf-8", "replace")
        password = auth_data.password.decode("utf-8", "replace")
        success = bool(args.user) and login == args.user and password == args.password
        with auth_lock, open(auth_log, "a", encoding="utf-8") as f:
            f.write(json.dumps({"mechanism": mechanism, "login": login, "success": success}) + "\n")
        # handled=False: aiosmtpd itself answers a refusal with "535 5.7.8 Authentication
        # credentials invalid".
        return AuthResult(success=success, handled=False)

    context = None
    if args.tls != "none":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)

    smtp = {
        "server_hostname": "localhost",
        "authenticator": authenticator,
        # Implicit TLS is invisible to aiosmtpd's own check, and without TLS the login must still
        # be accepted, so that a test can see that the client never offered it.
        "auth_require_tls": args.tls == "starttls",
    }
    if args.tls == "starttls":
        smtp.update(tls_context=context, require_starttls=True)
    controller = PeerController(
        Handler(args.spool, args.refuse),
        hostname="127.0.0.1",
        port=0,
        ssl_context=context if args.tls == "implicit" else None,
        **smtp,
    )
    controller.start()
    print("PORT %d" % controller.port, flush=True)
    threading.Event().wait()


if __name__ == "__main__":
    main()

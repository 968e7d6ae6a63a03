"""Firefox driven through its own remote protocol, Marionette, behind selenium's WebDriver API.

Debian ships Firefox ESR but no geckodriver, the WebDriver server that selenium's Firefox driver
talks to; geckodriver itself only translates WebDriver's HTTP commands into Marionette's. So this
is that translation for the commands the page's tests use: selenium's own WebDriver and
WebElement classes (find_element, send_keys, execute_script, switch_to, ActionChains,
screenshots...) over a command executor that speaks Marionette instead of HTTP.

Marionette is a TCP protocol on 127.0.0.1: each message is its JSON's length in decimal, a colon
and the JSON. The server greets with {"applicationType": "gecko", "marionetteProtocol": 3}; a
command is [0, id, name, parameters], its reply [1, id, error or null, result].

The console's messages come from two places: the console service, read in the browser's own
(chrome) context, has the script errors and warnings (uncaught exceptions, refused requests,
policy violations); the page's console API calls (console.error...) stay in its content process,
and reach a client only as WebDriver BiDi's log events, over a WebSocket (python3-websocket).
"""
import json
import socket
import threading

import websocket

from selenium.webdriver.remote.command import Command
from selenium.webdriver.remote.webdriver import WebDriver as RemoteWebDriver

# selenium's command names and the Marionette commands that do the same, with how the
# parameters differ (a child search names its parent "element" in Marionette, "id" in WebDriver).
_RENAMED = {'findChildElement': {'id': 'element'}, 'findChildElements': {'id': 'element'}}
_COMMANDS = {
    Command.GET: 'WebDriver:Navigate',
    Command.GO_BACK: 'WebDriver:Back',
    Command.GO_FORWARD: 'WebDriver:Forward',
    Command.REFRESH: 'WebDriver:Refresh',
    Command.GET_TITLE: 'WebDriver:GetTitle',
    Command.GET_CURRENT_URL: 'WebDriver:GetCurrentURL',
    Command.GET_PAGE_SOURCE: 'WebDriver:GetPageSource',
    Command.FIND_ELEMENT: 'WebDriver:FindElement',
    Command.FIND_ELEMENTS: 'WebDriver:FindElements',
    Command.FIND_CHILD_ELEMENT: 'WebDriver:FindElement',
    Command.FIND_CHILD_ELEMENTS: 'WebDriver:FindElements',
    Command.W3C_GET_ACTIVE_ELEMENT: 'WebDriver:GetActiveElement',
    Command.CLICK_ELEMENT: 'WebDriver:ElementClick',
    Command.CLEAR_ELEMENT: 'WebDriver:ElementClear',
    Command.SEND_KEYS_TO_ELEMENT: 'WebDriver:ElementSendKeys',
    Command.GET_ELEMENT_TEXT: 'WebDriver:GetElementText',
    Command.GET_ELEMENT_TAG_NAME: 'WebDriver:GetElementTagName',
    Command.GET_ELEMENT_ATTRIBUTE: 'WebDriver:GetElementAttribute',
    Command.GET_ELEMENT_PROPERTY: 'WebDriver:GetElementProperty',
    Command.GET_ELEMENT_VALUE_OF_CSS_PROPERTY: 'WebDriver:GetElementCSSValue',
    Command.GET_ELEMENT_RECT: 'WebDriver:GetElementRect',
    Command.GET_ELEMENT_ARIA_ROLE: 'WebDriver:GetComputedRole',
    Command.GET_ELEMENT_ARIA_LABEL: 'WebDriver:GetComputedLabel',
    Command.IS_ELEMENT_SELECTED: 'WebDriver:IsElementSelected',
    Command.IS_ELEMENT_ENABLED: 'WebDriver:IsElementEnabled',
    Command.W3C_EXECUTE_SCRIPT: 'WebDriver:ExecuteScript',
    Command.W3C_EXECUTE_SCRIPT_ASYNC: 'WebDriver:ExecuteAsyncScript',
    Command.SET_TIMEOUTS: 'WebDriver:SetTimeouts',
    Command.GET_TIMEOUTS: 'WebDriver:GetTimeouts',
    Command.SET_WINDOW_RECT: 'WebDriver:SetWindowRect',
    Command.GET_WINDOW_RECT: 'WebDriver:GetWindowRect',
    Command.W3C_MAXIMIZE_WINDOW: 'WebDriver:MaximizeWindow',
    Command.W3C_GET_CURRENT_WINDOW_HANDLE: 'WebDriver:GetWindowHandle',
    Command.W3C_GET_WINDOW_HANDLES: 'WebDriver:GetWindowHandles',
    Command.SWITCH_TO_WINDOW: 'WebDriver:SwitchToWindow',
    Command.SWITCH_TO_FRAME: 'WebDriver:SwitchToFrame',
    Command.SWITCH_TO_PARENT_FRAME: 'WebDriver:SwitchToParentFrame',
    Command.NEW_WINDOW: 'WebDriver:NewWindow',
    Command.CLOSE: 'WebDriver:CloseWindow',
    Command.W3C_ACTIONS: 'WebDriver:PerformActions',
    Command.W3C_CLEAR_ACTIONS: 'WebDriver:ReleaseActions',
    Command.W3C_ACCEPT_ALERT: 'WebDriver:AcceptAlert',
    Command.W3C_DISMISS_ALERT: 'WebDriver:DismissAlert',
    Command.W3C_GET_ALERT_TEXT: 'WebDriver:GetAlertText',
    Command.W3C_SET_ALERT_VALUE: 'WebDriver:SendAlertText',
    Command.GET_ALL_COOKIES: 'WebDriver:GetCookies',
    Command.ADD_COOKIE: 'WebDriver:AddCookie',
    Command.DELETE_COOKIE: 'WebDriver:DeleteCookie',
    Command.DELETE_ALL_COOKIES: 'WebDriver:DeleteAllCookies',
    Command.GET_SHADOW_ROOT: 'WebDriver:GetShadowRoot',
    Command.PRINT_PAGE: 'WebDriver:Print',
    Command.SCREENSHOT: 'WebDriver:TakeScreenshot',
    Command.ELEMENT_SCREENSHOT: 'WebDriver:TakeScreenshot',
}

# The console service's messages about pages, kept from before the first page opens, in the
# form of Chromium's "browser" log.
_CONSOLE_LISTENER = r'''
if (!window.quillmarkConsole) {
    const entries = window.quillmarkConsole = [];
    Services.console.registerListener({observe(message) {
        if (!(message instanceof Ci.nsIScriptError) || message.isFromChromeContext) return;
        const level = (message.flags & Ci.nsIScriptError.warningFlag) ? 'WARNING'
            : (message.flags & Ci.nsIScriptError.infoFlag) ? 'INFO' : 'SEVERE';
        entries.push({level, source: message.category, timestamp: message.timeStamp,
                      message: `${message.sourceName}:${message.lineNumber}: ${message.errorMessage}`});
    }});
}
'''
_CONSOLE_LEVELS = {'error': 'SEVERE', 'warn': 'WARNING'}


class TBiDiConsole:
    """The page's console API calls, as WebDriver BiDi's log.entryAdded events of the session."""

    def __init__(self, url, timeout):
        # Firefox refuses a handshake that names an origin, which no page of ours is.
        self.socket = websocket.create_connection(url, timeout=timeout, suppress_origin=True)
        self.socket.settimeout(None)  # the reader waits for events as long as the session lasts
        self.timeout = timeout
        self.entries = []
        self.replies = {}
        self.next_id = 0
        self.changed = threading.Condition()
        self.reader = threading.Thread(target=self.Read, daemon=True)
        self.reader.start()
        self.Command('session.subscribe', {'events': ['log.entryAdded']})

    def Read(self):
        while True:
            try:
                message = json.loads(self.socket.recv())
            except (websocket.WebSocketException, OSError, ValueError):
                break
            with self.changed:
                if 'id' in message:
                    self.replies[message['id']] = message
                elif message.get('method') == 'log.entryAdded':
                    self.entries.append(message['params'])
                self.changed.notify_all()
        with self.changed:
            self.socket = None
            self.changed.notify_all()

    def Command(self, method, params):
        with self.changed:
            self.next_id += 1
            id_ = self.next_id
        self.socket.send(json.dumps({'id': id_, 'method': method, 'params': params}))
        with self.changed:
            if not self.changed.wait_for(lambda: id_ in self.replies or self.socket is None,
                                         self.timeout) or id_ not in self.replies:
                raise ConnectionError(f'no answer to BiDi\'s {method}')
            reply = self.replies.pop(id_)
        if reply.get('type') == 'error':
            raise RuntimeError(f'BiDi\'s {method}: {reply.get("error")}: {reply.get("message")}')
        return reply.get('result')

    def Take(self):
        """The console API's entries since the last call, each as Chromium's log has it."""
        # An answer comes after the events sent before it.
        self.Command('session.status', {})
        with self.changed:
            entries, self.entries = self.entries, []
        taken = []
        for entry in entries:
            if entry.get('type') != 'console':
                continue  # script errors come from the console service, with its warnings
            frames = entry.get('stackTrace', {}).get('callFrames') or [{}]
            where = f'{frames[0].get("url", "")}:{frames[0].get("lineNumber", 0) + 1}'
            taken.append({'level': _CONSOLE_LEVELS.get(entry.get('level'), 'INFO'),
                          'source': 'console-api', 'timestamp': entry.get('timestamp'),
                          'message': f'{where}: {entry.get("text")}'})
        return taken

    def Close(self):
        socket_ = self.socket
        if socket_ is not None:
            socket_.close()
        self.reader.join(5)


class TMarionetteConnection:
    """One connection to Marionette: a command, then its reply."""

    # Longer than Marionette's own longest wait (a page load, 300 s), so that its own timeout
    # comes first, as an error; a browser that stops answering at all is ended by this.
    COMMAND_SECONDS = 330

    def __init__(self, port, timeout):
        self.socket = socket.create_connection(('127.0.0.1', port), timeout=timeout)
        self.reader = self.socket.makefile('rb')
        self.next_id = 0
        hello = self.Read()
        if hello.get('marionetteProtocol') != 3:
            raise RuntimeError(f'not a Marionette server of protocol 3: {hello}')
        self.socket.settimeout(self.COMMAND_SECONDS)

    def Read(self):
        length = b''
        while not length.endswith(b':'):
            byte = self.reader.read(1)
            if not byte:
                raise ConnectionError('Marionette closed the connection')
            length += byte
        return json.loads(self.reader.read(int(length[:-1])))

    def Send(self, name, parameters):
        """The command's (error, result): error is Marionette's {error, message, stacktrace}."""
        self.next_id += 1
        message = json.dumps([0, self.next_id, name, parameters]).encode()
        self.socket.sendall(str(len(message)).encode() + b':' + message)
        while True:
            kind, id_, error, result = self.Read()
            if kind == 1 and id_ == self.next_id:
                return error, result

    def Close(self):
        self.reader.close()
        self.socket.close()


class TMarionetteExecutor:
    """selenium's command executor (its RemoteConnection) over Marionette: takes selenium's
    command names and parameters and answers as a WebDriver server would over HTTP."""

    def __init__(self, connection):
        self.connection = connection
        self.console = None

    def execute(self, command, params):
        params = {key: value for key, value in (params or {}).items() if key != 'sessionId'}
        if command == Command.NEW_SESSION:
            # Marionette takes the capabilities themselves, not W3C's alwaysMatch/firstMatch.
            # webSocketUrl: a BiDi connection for the console's events.
            capabilities = dict(params.get('capabilities', {}).get('alwaysMatch', {}),
                                webSocketUrl=True)
            return self.Answer(*self.connection.Send('WebDriver:NewSession', capabilities))
        if command == Command.QUIT:
            return self.Answer(*self.connection.Send('Marionette:Quit', {'flags': ['eForceQuit']}))
        if command == Command.GET_LOG:
            return self.ConsoleLog(params.get('type'))
        if command in (Command.SCREENSHOT, Command.ELEMENT_SCREENSHOT):
            # WebDriver's screenshot is of the viewport; Marionette's default is the whole page.
            params['full'] = False
        if command == Command.SEND_KEYS_TO_ELEMENT:
            params = {'id': params['id'], 'text': params['text']}
        if command not in _COMMANDS:
            raise NotImplementedError(f'no Marionette command for selenium\'s {command}')
        for old, new in _RENAMED.get(command, {}).items():
            params[new] = params.pop(old)
        return self.Answer(*self.connection.Send(_COMMANDS[command], params))

    @staticmethod
    def Answer(error, result):
        if error:
            # selenium's ErrorHandler reads a W3C error name as the status.
            return {'status': error['error'], 'value': error}
        # Marionette wraps a plain value, a script's result or an element in {"value": ...},
        # but sends objects such as a list of elements or a rectangle as they are.
        if isinstance(result, dict) and set(result) == {'value'}:
            return {'value': result['value']}
        return {'value': result}

    def InChrome(self, script):
        error, _ = self.connection.Send('Marionette:SetContext', {'value': 'chrome'})
        if error:
            raise RuntimeError(error['message'])
        try:
            return self.Answer(*self.connection.Send('WebDriver:ExecuteScript',
                                                     {'script': script, 'args': []}))
        finally:
            self.connection.Send('Marionette:SetContext', {'value': 'content'})

    def ListenToConsole(self, bidi_url, timeout):
        answer = self.InChrome(_CONSOLE_LISTENER)
        if 'status' in answer:
            raise RuntimeError(f'no console listener: {answer["value"]["message"]}')
        self.console = TBiDiConsole(bidi_url, timeout)

    def ConsoleLog(self, log_type):
        """The console's entries since the last call, as Chromium's log gives them."""
        if log_type != 'browser':
            return {'status': 'invalid argument', 'value': {'message': f'no log {log_type}'}}
        answer = self.InChrome('return window.quillmarkConsole.splice(0)')
        if 'status' not in answer:
            answer['value'] += self.console.Take()
        return answer

    def close(self):
        if self.console:
            self.console.Close()
        self.connection.Close()


class TMarionetteDriver(RemoteWebDriver):
    """selenium's WebDriver for a Firefox already started with Marionette on `port`."""

    def __init__(self, port, timeout=60):
        # RemoteWebDriver's own start makes the session through the executor.
        executor = TMarionetteExecutor(TMarionetteConnection(port, timeout))
        try:
            super().__init__(command_executor=executor, desired_capabilities={})
            executor.ListenToConsole(self.caps['webSocketUrl'], timeout)
        except BaseException:
            executor.close()
            raise
        # The browser runs here: file inputs take local paths, nothing is uploaded.
        self._is_remote = False

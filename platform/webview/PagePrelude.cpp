#include "platform/webview/PagePrelude.h"

namespace webview
{
// Everything here is ES5 and iterative: the path of an event is a loop over
// the element's ancestry, however deep the page.
const char kPagePrelude[] = R"JS(
(function (global, native) {
    var elements = {};
    var timers = {};
    var handlers = {};
    var readyState = 'loading';

    function report(error) { native.error(String(error && error.stack ? error.stack : error)); }
    function callSafely(fn, self, argument) {
        try { return fn.call(self, argument); } catch (e) { report(e); }
        return undefined;
    }

    function Event(type, init) {
        this.type = String(type);
        this.bubbles = !!(init && init.bubbles);
        this.cancelable = !!(init && init.cancelable);
        this.defaultPrevented = false;
        this.target = null;
        this.currentTarget = null;
        this.eventPhase = 0;
        this.timeStamp = Date.now();
        Object.defineProperty(this, '__stop', {value: {propagation: false, immediate: false}});
    }
    Event.prototype.initEvent = function (type, bubbles, cancelable) {
        this.type = String(type);
        this.bubbles = !!bubbles;
        this.cancelable = !!cancelable;
    };
    Event.prototype.preventDefault = function () { if (this.cancelable) this.defaultPrevented = true; };
    Event.prototype.stopPropagation = function () { this.__stop.propagation = true; };
    Event.prototype.stopImmediatePropagation = function () {
        this.__stop.propagation = true;
        this.__stop.immediate = true;
    };

    function listenersOf(target, create) {
        if (!Object.prototype.hasOwnProperty.call(target, '__listeners')) {
            if (!create) return null;
            Object.defineProperty(target, '__listeners', {value: {}});
        }
        return target.__listeners;
    }
    function addEventListener(type, listener, capture) {
        if (typeof listener !== 'function' && !(listener && typeof listener.handleEvent === 'function')) return;
        var table = listenersOf(this, true);
        var list = table[type] || (table[type] = []);
        capture = !!capture;
        for (var i = 0; i < list.length; ++i)
            if (list[i].listener === listener && list[i].capture === capture) return;
        list.push({listener: listener, capture: capture});
    }
    function removeEventListener(type, listener, capture) {
        var table = listenersOf(this, false);
        var list = table && table[type];
        if (!list) return;
        capture = !!capture;
        for (var i = 0; i < list.length; ++i) {
            if (list[i].listener === listener && list[i].capture === capture) {
                list.splice(i, 1);
                return;
            }
        }
    }
    function invoke(target, event, capture) {
        var table = listenersOf(target, false);
        var list = table && table[event.type];
        if (!list) return;
        list = list.slice();
        for (var i = 0; i < list.length && !event.__stop.immediate; ++i) {
            if (list[i].capture !== capture) continue;
            var listener = list[i].listener;
            if (typeof listener === 'function') callSafely(listener, target, event);
            else callSafely(listener.handleEvent, listener, event);
        }
    }
    // The on<type> handler: a function property, else the element's attribute.
    function attributeHandler(target, event) {
        var handler = target['on' + event.type];
        if (typeof handler !== 'function') {
            var index = target === global && event.type === 'load' ? native.byTag('body') : target.__index;
            var code = index === undefined || index < 0 ? null : native.getAttr(index, 'on' + event.type);
            if (code === null) return;
            var key = index + ' ' + event.type + ' ' + code;
            handler = handlers[key];
            if (!handler) {
                try { handler = handlers[key] = new Function('event', code); } catch (e) { report(e); return; }
            }
        }
        if (callSafely(handler, target, event) === false) event.preventDefault();
    }
    function dispatch(path, event) {
        var i;
        event.target = path[0];
        event.eventPhase = 1;
        for (i = path.length - 1; i > 0 && !event.__stop.propagation; --i) {
            event.currentTarget = path[i];
            invoke(path[i], event, true);
        }
        if (!event.__stop.propagation) {
            event.eventPhase = 2;
            event.currentTarget = path[0];
            invoke(path[0], event, true);
            invoke(path[0], event, false);
            attributeHandler(path[0], event);
        }
        event.eventPhase = 3;
        for (i = 1; event.bubbles && i < path.length && !event.__stop.propagation; ++i) {
            event.currentTarget = path[i];
            invoke(path[i], event, false);
            attributeHandler(path[i], event);
        }
        event.currentTarget = null;
        event.eventPhase = 0;
        return !event.defaultPrevented;
    }

    var location = {};
    Object.defineProperty(location, 'href', {
        get: function () { return native.url(); },
        set: function (url) { native.navigate(String(url)); }
    });
    location.assign = function (url) { native.navigate(String(url)); };
    location.replace = function (url) { native.navigate(String(url)); };
    location.reload = function () { native.reload(); };
    location.toString = function () { return native.url(); };

    var doc = {};
    function elementFor(index) {
        if (index < 0) return null;
        return elements[index] || (elements[index] = new Element(index));
    }
    // An ancestor no script has touched has no listeners and no handler
    // property, so it is left out unless its markup holds a handler: a tap
    // deep in a page makes no objects for the elements around it.
    function pathFor(index, type) {
        var chain = native.ancestry(index);
        var path = [elementFor(chain[0])];
        for (var i = 1; i < chain.length; ++i) {
            var known = elements[chain[i]];
            if (known) path.push(known);
            else if (native.getAttr(chain[i], 'on' + type) !== null) path.push(elementFor(chain[i]));
        }
        path.push(doc, global);
        return path;
    }
    // The link a click on the element follows: the href of it or of the
    // nearest anchor holding it; a script link runs instead, "#..." stays.
    function linkOf(index) {
        var chain = native.ancestry(index);
        for (var i = 0; i < chain.length; ++i) {
            if (native.tag(chain[i]) !== 'a') continue;
            var href = native.getAttr(chain[i], 'href');
            if (href === null) continue;
            if (/^\s*javascript:/i.test(href)) {
                try { (0, eval)(decodeURIComponent(href.replace(/^\s*javascript:/i, ''))); } catch (e) { report(e); }
                return null;
            }
            return href.charAt(0) === '#' ? null : href;
        }
        return null;
    }
    function click(index) {
        return dispatch(pathFor(index, 'click'), new Event('click', {bubbles: true, cancelable: true})) ? linkOf(index) : null;
    }

    function Element(index) {
        Object.defineProperty(this, '__index', {value: index});
        this.style = {};
    }
    Element.prototype.getAttribute = function (name) { return native.getAttr(this.__index, String(name)); };
    Element.prototype.setAttribute = function (name, value) { native.setAttr(this.__index, String(name), String(value)); };
    Element.prototype.hasAttribute = function (name) { return native.getAttr(this.__index, String(name)) !== null; };
    Element.prototype.addEventListener = addEventListener;
    Element.prototype.removeEventListener = removeEventListener;
    Element.prototype.dispatchEvent = function (event) { return dispatch(pathFor(this.__index, event.type), event); };
    // A script's click is no user's: its link is followed as any script navigation.
    Element.prototype.click = function () {
        var link = click(this.__index);
        if (link !== null) native.navigate(link);
    };
    function reflect(property, attribute) {
        Object.defineProperty(Element.prototype, property, {
            get: function () { var value = native.getAttr(this.__index, attribute); return value === null ? '' : value; },
            set: function (value) { native.setAttr(this.__index, attribute, String(value)); }
        });
    }
    reflect('id', 'id');
    reflect('className', 'class');
    reflect('src', 'src');
    reflect('href', 'href');
    reflect('name', 'name');
    reflect('content', 'content');
    Object.defineProperty(Element.prototype, 'tagName', {get: function () { return native.tag(this.__index).toUpperCase(); }});
    Object.defineProperty(Element.prototype, 'nodeName', {get: function () { return this.tagName; }});
    Object.defineProperty(Element.prototype, 'parentNode', {
        get: function () { var parent = native.parent(this.__index); return parent < 0 ? doc : elementFor(parent); }
    });

    doc.getElementById = function (id) { return elementFor(native.byId(String(id))); };
    doc.querySelector = function (selector) { return elementFor(native.query(String(selector))); };
    doc.getElementsByTagName = function (tag) {
        var found = native.allByTag(String(tag));
        var list = [];
        for (var i = 0; i < found.length; ++i) list.push(elementFor(found[i]));
        return list;
    };
    doc.createEvent = function () { return new Event(''); };
    doc.addEventListener = addEventListener;
    doc.removeEventListener = removeEventListener;
    doc.dispatchEvent = function (event) { return dispatch([doc, global], event); };
    Object.defineProperty(doc, 'body', {get: function () { return elementFor(native.byTag('body')); }});
    Object.defineProperty(doc, 'documentElement', {get: function () { return elementFor(native.byTag('html')); }});
    Object.defineProperty(doc, 'readyState', {get: function () { return readyState; }});
    Object.defineProperty(doc, 'URL', {get: function () { return native.url(); }});
    Object.defineProperty(doc, 'location', {
        get: function () { return location; },
        set: function (url) { native.navigate(String(url)); }
    });

    function schedule(fn, delay, repeat, extra) {
        if (typeof fn !== 'function') {
            var code = String(fn);
            fn = function () { (0, eval)(code); };
        }
        var id = native.setTimer(Number(delay) || 0, repeat);
        if (id > 0) timers[id] = {fn: fn, extra: extra, repeat: repeat};
        return id;
    }
    function cancel(id) {
        id = Number(id);
        if (!timers[id]) return;
        delete timers[id];
        native.clearTimer(id);
    }
    function line(parts) {
        var texts = [];
        for (var i = 0; i < parts.length; ++i) texts.push(String(parts[i]));
        native.log(texts.join(' '));
    }
    var console = {};
    console.log = console.info = console.warn = console.error = console.debug = function () { line(arguments); };

    global.window = global.self = global.top = global.parent = global;
    global.document = doc;
    global.Event = Event;
    global.console = console;
    global.addEventListener = addEventListener;
    global.removeEventListener = removeEventListener;
    global.dispatchEvent = function (event) { return dispatch([global], event); };
    global.setTimeout = function (fn, delay) { return schedule(fn, delay, false, Array.prototype.slice.call(arguments, 2)); };
    global.setInterval = function (fn, delay) { return schedule(fn, delay, true, Array.prototype.slice.call(arguments, 2)); };
    global.clearTimeout = global.clearInterval = cancel;
    global.alert = function () {};
    global.confirm = function () { return false; };
    global.prompt = function () { return null; };
    Object.defineProperty(global, 'location', {
        get: function () { return location; },
        set: function (url) { native.navigate(String(url)); }
    });

    return {
        resetDocument: function () {
            elements = {};
            handlers = {};
            readyState = 'loading';
        },
        dispatchLoad: function () {
            readyState = 'interactive';
            dispatch([doc, global], new Event('DOMContentLoaded', {bubbles: true}));
            readyState = 'complete';
            dispatch([global], new Event('load'));
        },
        tapped: click,
        fireTimer: function (id) {
            var timer = timers[id];
            if (!timer) return;
            if (!timer.repeat) delete timers[id];
            try { timer.fn.apply(global, timer.extra); } catch (e) { report(e); }
        }
    };
})
)JS";
} // namespace webview

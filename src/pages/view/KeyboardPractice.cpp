/*
 * Drives keyboard practice by injecting a page script and talking to it in both directions. The
 * script treats each answer button as one question in page order, keeps one index as current,
 * outlines that question with an absolutely placed box, and turns keys into clicks or change
 * events on the page's own options and buttons. The C++ side installs that script with the help
 * line filled in, translates Qt key events into the names the script switches on, and sends
 * commands as short script calls that do nothing while the script is absent. When the current
 * question moves, the script calls current() over the web channel, and that is re-emitted as
 * currentQuestion.
 */
#include "pages/view/KeyboardPractice.h"

#include "pages/view/BrowserView.h"

#include <QKeyEvent>

namespace {

// The page side. Questions are found by their "显示答案" buttons, which every
// question block has (display_answer_<id>), in page order. A question's box is
// its own .wk box when it has one to itself, else the stretch from its stem
// to its button row or answer.
const char kScript[] = R"JS(
(function () {
  'use strict';
  if (window.lumoraKeys) return;
  var HELP = %1;
  var host = null, list = null, current = -1, marker = null, help = null, recite = false;

  if (window.QWebChannel && window.qt && qt.webChannelTransport) {
    new QWebChannel(qt.webChannelTransport, function (channel) {
      host = channel.objects.lumoraPageHost || null;
      tell();
    });
  }

  function byId(prefix, id) { return document.getElementById(prefix + id); }
  function questions() {
    if (!list) {
      list = [];
      var buttons = document.querySelectorAll('input[id^="display_answer_"]');
      for (var i = 0; i < buttons.length; ++i) list.push(buttons[i].id.substring(15));
    }
    return list;
  }
  function ownBox(id) {
    var button = byId('display_answer_', id);
    var box = button && button.closest('.wk');
    return box && box.querySelectorAll('input[id^="display_answer_"]').length === 1 ? box : null;
  }
  function numberOf(id) {
    var box = ownBox(id);
    if (box && /^point_\d+$/.test(box.id)) return parseInt(box.id.substring(6), 10);
    var option = document.getElementsByName('answer_' + id)[0];
    var m = option && /stat(\d+)_/.exec(option.getAttribute('onclick') || '');
    return m ? parseInt(m[1], 10) : 0;
  }
  function area(id) {
    var box = ownBox(id), r;
    if (box) {
      r = box.getBoundingClientRect();
    } else {
      var first = byId('problem_', id) || byId('display_answer_', id);
      var last = byId('answer_result_', id);
      if (!last || !last.getClientRects().length) last = byId('display_answer_', id).parentNode;
      var range = document.createRange();
      range.setStartBefore(first);
      range.setEndAfter(last);
      r = range.getBoundingClientRect();
    }
    return { left: r.left + window.scrollX, top: r.top + window.scrollY, width: r.width, height: r.height };
  }

  function style() {
    if (document.getElementById('lumora-keys-style')) return;
    var s = document.createElement('style');
    s.id = 'lumora-keys-style';
    s.textContent =
      '#lumora-current{position:absolute;pointer-events:none;z-index:2147483000;border:2px solid #f08c00;' +
      'border-radius:6px;box-shadow:0 0 0 3px rgba(240,140,0,.22);box-sizing:border-box;}' +
      '#lumora-keyhelp{position:fixed;left:0;right:0;bottom:0;z-index:2147483001;padding:7px 12px;' +
      'background:rgba(33,52,74,.94);color:#fff;font:13px/1.7 "Noto Sans CJK SC",sans-serif;}' +
      '#lumora-keyhelp b{color:#ffd27a;font-weight:bold;padding:0 2px;}' +
      '#lumora-keyhelp span{display:inline-block;white-space:nowrap;margin-right:18px;}' +
      'html.lumora-recite input[name^="answer_"],html.lumora-recite select[id^="problem_"]' +
      '{pointer-events:none;opacity:.55;}' +
      '#lumora-recite-badge{position:fixed;top:8px;right:12px;z-index:2147483001;padding:3px 10px;border-radius:11px;' +
      'background:#2e7d32;color:#fff;font:12px/16px "Noto Sans CJK SC",sans-serif;pointer-events:none;}';
    document.documentElement.appendChild(s);
  }

  function place() {
    var ids = questions();
    if (current < 0 || current >= ids.length) {
      if (marker) marker.style.display = 'none';
      return;
    }
    if (!marker) {
      style();
      marker = document.createElement('div');
      marker.id = 'lumora-current';
      document.body.appendChild(marker);
    }
    var a = area(ids[current]);
    marker.style.display = 'block';
    marker.style.left = (a.left - 4) + 'px';
    marker.style.top = (a.top - 4) + 'px';
    marker.style.width = (a.width + 8) + 'px';
    marker.style.height = (a.height + 8) + 'px';
  }
  function tell() {
    var ids = questions();
    if (host && current >= 0 && current < ids.length) host.current(numberOf(ids[current]), ids[current]);
  }
  function reveal() {
    var a = area(questions()[current]);
    var top = window.scrollY, height = window.innerHeight;
    if (a.top >= top && a.top + a.height <= top + height) return;
    window.scrollTo(window.scrollX, a.height > height - 20 ? a.top - 10 : a.top - (height - a.height) / 2);
  }
  function setCurrent(index, scroll) {
    var ids = questions();
    if (!ids.length) return;
    index = Math.max(0, Math.min(ids.length - 1, index));
    var moved = index !== current;
    current = index;
    if (scroll) reveal();
    place();
    if (moved) tell();
  }

  function pick(letter) {
    if (recite || current < 0) return;
    var id = questions()[current];
    var options = document.getElementsByName('answer_' + id);
    for (var i = 0; i < options.length; ++i) {
      if (options[i].value === letter) { options[i].click(); return; }
    }
    var list = byId('problem_', id);
    if (list && list.tagName === 'SELECT') {
      for (var k = 0; k < list.options.length; ++k) {
        if (list.options[k].value === letter) {
          list.selectedIndex = k;
          list.dispatchEvent(new Event('change', { bubbles: true }));
          return;
        }
      }
    }
  }
  function press(prefix) {
    if (current < 0) return;
    var button = byId(prefix, questions()[current]);
    if (button) button.click();
  }
  // Shows or hides the current answer; a shown answer is scrolled into view.
  function toggleAnswer() {
    press('display_answer_');
    var answer = current >= 0 ? byId('answer_result_', questions()[current]) : null;
    if (answer && answer.getClientRects().length) answer.scrollIntoView({ block: 'nearest' });
    place();
  }
  function toggleHelp() {
    if (help) {
      help.parentNode.removeChild(help);
      help = null;
      return;
    }
    style();
    help = document.createElement('div');
    help.id = 'lumora-keyhelp';
    help.innerHTML = HELP;
    document.body.appendChild(help);
  }
  function setRecite(on) {
    recite = !!on;
    style();
    document.documentElement.classList.toggle('lumora-recite', recite);
    var ids = questions();
    for (var i = 0; i < ids.length; ++i) {
      var answer = byId('answer_result_', ids[i]), button = byId('display_answer_', ids[i]);
      if (answer) answer.style.display = recite ? '' : 'none';
      if (button) button.value = recite ? '隐藏答案' : '显示答案';
    }
    // The current question stays in view while the page grows or shrinks.
    if (current >= 0) {
      var a = area(ids[current]);
      window.scrollTo(window.scrollX, a.top - 10);
    }
    var badge = document.getElementById('lumora-recite-badge');
    if (recite && !badge) {
      badge = document.createElement('div');
      badge.id = 'lumora-recite-badge';
      badge.textContent = '背题模式';
      document.body.appendChild(badge);
    } else if (!recite && badge) {
      badge.parentNode.removeChild(badge);
    }
    place();
  }

  var letters = { '1': 'A', '2': 'B', '3': 'C', '4': 'D', '5': 'E' };
  // Returns true when the key was one of the page's.
  function key(name) {
    if (!questions().length) return name === '?' ? (toggleHelp(), true) : false;
    if (current < 0) setCurrent(0, false);
    var upper = name.toUpperCase();
    if (letters[name]) upper = letters[name];
    if (upper.length === 1 && upper >= 'A' && upper <= 'E') { pick(upper); return true; }
    switch (upper) {
      case 'ARROWLEFT': case 'J': setCurrent(current - 1, true); return true;
      case 'ARROWRIGHT': case 'K': setCurrent(current + 1, true); return true;
      case 'ENTER': setCurrent(current + 1, true); return true;
      case ' ': toggleAnswer(); return true;
      case 'F': press('scbt_'); return true;
      case '?': toggleHelp(); return true;
    }
    return false;
  }

  document.addEventListener('keydown', function (e) {
    if (e.ctrlKey || e.altKey || e.metaKey || e.isComposing) return;
    var t = e.target, tag = t && t.tagName;
    if (tag === 'TEXTAREA' || tag === 'SELECT' || (t && t.isContentEditable) ||
        (tag === 'INPUT' && !/^(radio|checkbox|button|submit|reset)$/i.test(t.type))) {
      if (e.key === 'Escape') { t.blur(); e.preventDefault(); }
      return;
    }
    var name = e.key === 'ArrowLeft' || e.key === 'ArrowRight' ? e.key.toUpperCase() : e.key;
    if (key(name)) { e.preventDefault(); e.stopPropagation(); }
  }, true);

  // A click into a question makes it current.
  document.addEventListener('click', function (e) {
    var ids = questions();
    for (var node = e.target; node && node !== document.body; node = node.parentNode) {
      var m = node.id && /^(?:problem|answer_result|display_answer|scbt|errorProblem|notes|point)_(\d+)$/.exec(node.id);
      var id = m ? m[1] : null;
      if (node.name && /^answer_\d+$/.test(node.name)) id = node.name.substring(7);
      if ((m && node.id.indexOf('point_') === 0) || (!id && node.classList && node.classList.contains('wk'))) {
        var inBox = node.querySelectorAll('input[id^="display_answer_"]');
        id = inBox.length === 1 ? inBox[0].id.substring(15) : null;
      }
      var index = id === null ? -1 : ids.indexOf(id);
      if (index >= 0) { setCurrent(index, false); return; }
    }
  }, true);

  window.addEventListener('resize', place);
  if (window.ResizeObserver) new ResizeObserver(place).observe(document.body);

  window.lumoraKeys = {
    key: function (name) { key(name); return current >= 0 ? numberOf(questions()[current]) : 0; },
    recite: setRecite,
    help: toggleHelp,
    goToNumber: function (n) {
      var ids = questions();
      for (var i = 0; i < ids.length; ++i) if (numberOf(ids[i]) === n) { setCurrent(i, false); return true; }
      return false;
    },
    current: function () {
      var ids = questions();
      return current >= 0 ? { index: current, id: ids[current], number: numberOf(ids[current]) } : null;
    }
  };
  setCurrent(0, false);
})();
)JS";

// Builds the help line as one span per item. The same markup becomes the script's HELP value and,
// with its tags stripped, the plain text of helpText(), so both list the same keys.
QString helpHtml()
{
    // One item a span, so no item breaks across lines.
    const char *const items[] = {"<b>A</b>–<b>E</b> 或 <b>1</b>–<b>5</b> 选择选项", "<b>Enter</b> 确认多选并到下一题",
                                 "<b>←</b>/<b>J</b> 上一题", "<b>→</b>/<b>K</b> 下一题", "<b>空格</b> 显示/隐藏答案",
                                 "<b>F</b> 收藏/取消收藏", "<b>Ctrl</b>+<b>加号</b>/<b>减号</b>/<b>0</b> 字号",
                                 "<b>?</b> 关闭本提示"};
    QString html;
    // Each item is UTF-8 source text; fromUtf8 keeps the arrows, dashes and Chinese words intact.
    for (const char *item : items)
        html += QStringLiteral("<span>") + QString::fromUtf8(item) + QStringLiteral("</span>");
    return html;
}

} // namespace

// Parented to the view, so it is deleted with it. m_view is a QPointer and becomes null if the
// view is destroyed first, which run() and press() check.
KeyboardPractice::KeyboardPractice(BrowserView *view)
    : QObject(view)
    , m_view(view)
{
    // The name must match the one the script looks up in the channel's objects. Without it the
    // script's host stays null, current() is never called, and the progress panel does not follow
    // the keys.
    view->setHostObject(QStringLiteral("lumoraPageHost"), this);
    // The %1 in the script is replaced by the help markup passed through jsString, and becomes
    // HELP. DocumentReady runs the script once the page is parsed, so the answer buttons exist
    // when the script first collects and caches them. The script returns early when its global
    // object already exists, so a second run adds no second set of key and click listeners. It
    // ends by making the first question current.
    view->setProgramScript(QStringLiteral("lumora-keys"), QString::fromUtf8(kScript).arg(jsString(helpHtml())),
                           QWebEngineScript::DocumentReady);
}

QString KeyboardPractice::helpText()
{
    QString text = helpHtml();
    text.remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>")).remove(QStringLiteral("<span>"));
    text.replace(QStringLiteral("</span>"), QStringLiteral("　"));
    text.chop(1);
    return text;
}

// Returns the names that the script's key() compares with. Letters come back lower-case and the
// script upper-cases them. Digits 1 to 5 are mapped there to A to E. The arrows already use the
// upper-case names the script expects.
QString KeyboardPractice::keyName(const QKeyEvent *event)
{
    // Ctrl, Alt and Meta combinations are left to the window, which uses Ctrl with plus, minus and
    // 0 for the text size. Shift is not tested, so a key that needs Shift still gets a name.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QString();
    const int key = event->key();
    // The Qt key codes for A to E are consecutive. Key_C therefore gives 'a' + 2 = "c", which the
    // script upper-cases to C before picking that option.
    if (key >= Qt::Key_A && key <= Qt::Key_E)
        return QString(QChar(u'a' + (key - Qt::Key_A)));
    // In the same way Key_3 gives "3", and the script's letters table turns it into C.
    if (key >= Qt::Key_1 && key <= Qt::Key_5)
        return QString(QChar(u'1' + (key - Qt::Key_1)));
    // J and K, like the arrows, move to the previous or next question, clamped at the first and
    // last. The page scrolls only when that question is not wholly visible. In an 800-pixel window
    // a 200-pixel question is centred (top minus 300), and one taller than 780 pixels is placed 10
    // pixels below the top.
    switch (key) {
    case Qt::Key_J:
        return QStringLiteral("j");
    case Qt::Key_K:
        return QStringLiteral("k");
    case Qt::Key_F:
        return QStringLiteral("f");
    case Qt::Key_Left:
        return QStringLiteral("ARROWLEFT");
    case Qt::Key_Right:
        return QStringLiteral("ARROWRIGHT");
    // A single space, which is the value the script's answer toggle compares with.
    case Qt::Key_Space:
        return QStringLiteral(" ");
    // The main Return key and the keypad Enter both map to "Enter". The script upper-cases it and
    // moves to the next question.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("Enter");
    case Qt::Key_Question:
        return QStringLiteral("?");
    // Every other key is reported as unhandled, so the caller lets it continue.
    default:
        return QString();
    }
}

// Wraps a command so it is evaluated only when the script's global object exists. Before the page
// script has run, the call does nothing instead of raising a script error.
void KeyboardPractice::run(const QString &script)
{
    if (m_view)
        m_view->execProgramScript(QStringLiteral("window.lumoraKeys&&(") + script + QStringLiteral(");"));
}

void KeyboardPractice::press(const QString &key)
{
    // An empty name means keyName() did not handle the key, so nothing is sent.
    if (!m_view || key.isEmpty())
        return;
    // The key name goes through jsString before it is spliced in. The script's key() returns the
    // current question's number, or 0 when none is current. The ternary yields 0 when the script
    // is absent.
    m_view->execProgramScript(QStringLiteral("window.lumoraKeys?window.lumoraKeys.key(%1):0").arg(jsString(key)));
}

void KeyboardPractice::setRecite(bool on)
{
    // In the page, recite mode sets a class on the root element that greys out the options and
    // blocks clicks on them. It also shows or hides every answer block, relabels every answer
    // button, and scrolls so that the current question's top sits 10 pixels below the window top.
    run(QStringLiteral("window.lumoraKeys.recite(%1)").arg(on ? QStringLiteral("true") : QStringLiteral("false")));
}

void KeyboardPractice::toggleHelp()
{
    // Adds the fixed help bar at the bottom of the page, or removes it when it is already shown.
    run(QStringLiteral("window.lumoraKeys.help()"));
}

void KeyboardPractice::goToNumber(int number)
{
    // The script searches the questions for this number, using the same rule it reports numbers
    // by. When nothing matches, nothing changes. A move calls current() back, so the panel
    // highlight follows.
    run(QStringLiteral("window.lumoraKeys.goToNumber(%1)").arg(number));
}

// The page script calls this with the number taken from the question's point_ box id or from its
// option's onclick text. The id is the text after the button prefix, for example "1234" from
// display_answer_1234. A non-numeric id converts to 0.
void KeyboardPractice::current(int number, const QString &id)
{
    emit currentQuestion(number, id.toLongLong());
}

// Tabs as the ARIA tabs pattern has them: one tab stop for the list, the arrow keys, Home and End move
// between tabs and choose the tab they reach (automatic activation).
//
//   const tabs = makeTabs(listElement, panelElement, [{id: "0", label: "View mode 0"}], onChoose);
//   tabs.choose("0");

export function makeTabs(iList, iPanel, iEntries, iOnChoose) {
  const buttons = iEntries.map((iEntry) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.setAttribute('role', 'tab');
    button.id = 'tab-' + iEntry.id;
    button.dataset.tab = iEntry.id;
    button.textContent = iEntry.label;
    button.setAttribute('aria-controls', iPanel.id);
    button.addEventListener('click', () => iOnChoose(iEntry.id));
    iList.appendChild(button);
    return button;
  });
  iList.addEventListener('keydown', (iEvent) => {
    const current = buttons.indexOf(document.activeElement);
    if (current < 0) return;
    let next = null;
    if (iEvent.key === 'ArrowRight') next = (current + 1) % buttons.length;
    else if (iEvent.key === 'ArrowLeft') next = (current - 1 + buttons.length) % buttons.length;
    else if (iEvent.key === 'Home') next = 0;
    else if (iEvent.key === 'End') next = buttons.length - 1;
    if (next === null) return;
    iEvent.preventDefault();
    buttons[next].focus();
    iOnChoose(buttons[next].dataset.tab);
  });
  return {
    // Marks iId as the chosen tab; the caller shows its panel.
    show(iId) {
      for (const button of buttons) {
        const chosen = button.dataset.tab === iId;
        button.setAttribute('aria-selected', chosen ? 'true' : 'false');
        button.tabIndex = chosen ? 0 : -1;
        if (chosen) iPanel.setAttribute('aria-labelledby', button.id);
      }
    },
  };
}
